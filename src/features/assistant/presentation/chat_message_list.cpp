#include "features/assistant/presentation/chat_message_list.h"

#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "features/assistant/presentation/chat_message_row.h"
#include "features/assistant/presentation/chat_typing_indicator.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <unordered_map>

namespace tavrik {

using namespace std::chrono_literals;

namespace {
constexpr int scrollStep = 48;
constexpr auto scrollDuration = 300ms;
constexpr auto entranceDuration = 300ms;
// The confirmation card keeps less space below it than a message.
constexpr int confirmationSpacing = 12;
} // namespace

struct ChatMessageList::Entry
{
    std::unique_ptr<ChatMessageRow> row;
    int height = 0;
    bool measured = false;
    bool changed = false; // to be measured again in the next frame
};

ChatMessageList::ChatMessageList(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_typing(new ChatTypingIndicator(viewport()))
    , m_parts(new RowPartsInput(this))
{
    setObjectName(QStringLiteral("chatMessageList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_typing->hide();
    viewport()->setMouseTracking(true);
    connect(m_parts, &RowPartsInput::rowChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_parts, &RowPartsInput::activated, this, &ChatMessageList::onPartActivated);
    connect(m_parts, &RowPartsInput::focusChanged, this, &ChatMessageList::announceFocusedPart);
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &ChatMessageList::runFrame);
    m_sinceFrame.start();
    // The entrances keep the time of Qt's animations, like every other motion of the window: an
    // endless animation whose current time is the clock, running while any entrance plays.
    m_entranceClock.setStartValue(0.0);
    m_entranceClock.setEndValue(1.0);
    m_entranceClock.setDuration(1000);
    m_entranceClock.setLoopCount(-1);
    connect(&m_entranceClock, &QVariantAnimation::valueChanged, this, [this] {
        const qint64 now = m_entranceClock.currentTime();
        m_entering.removeIf(
            [now](const auto &entry) { return now - entry.value() >= entranceDuration.count(); });
        if (m_entering.isEmpty())
            m_entranceClock.stop();
        viewport()->update();
    });
    m_scroll.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(value.toInt()); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ChatMessageList::checkFarFromEnd);
}

ChatMessageList::~ChatMessageList() = default;

QSize ChatMessageList::sizeHint() const
{
    return {480, 480};
}

int ChatMessageList::rowCount() const
{
    return messageCount() + (m_typingShown ? 1 : 0);
}

const ChatMessageRow &ChatMessageList::row(int index) const
{
    return *m_rows.at(std::size_t(index))->row;
}

int ChatMessageList::rowTop(int index) const
{
    return m_offsets.at(std::size_t(index));
}

bool ChatMessageList::isMeasured(int index) const
{
    return m_rows.at(std::size_t(index))->measured;
}

int ChatMessageList::rowWidth() const
{
    // Measured on the scroll area, not its viewport: the scroll bar runs in the right padding,
    // so one that comes or goes changes no row's width.
    return std::max(0, width() - 2 * sidePadding);
}

void ChatMessageList::setStyle(const ChatRowStyle &style)
{
    const bool onlyWindow = m_style && m_style->theme == style.theme &&
                            m_style->l10n == style.l10n && m_style->look.body == style.look.body &&
                            m_style->look.text == style.look.text;
    if (onlyWindow && m_style->windowWidth == style.windowWidth)
        return;
    m_style = style;
    for (const auto &entry : m_rows) {
        // A new window width changes only the bubbles; answers keep what they laid out.
        if (onlyWindow && entry->row->kind() == ChatMessageRow::Kind::answer)
            continue;
        entry->row->restyle();
        entry->measured = false;
        entry->height = entry->row->estimate(*m_style, rowWidth());
    }
    m_typing->restyle();
    layOutRows();
}

void ChatMessageList::setMessages(const QString &conversationId, const QList<ChatMessage> &messages)
{
    if (conversationId != m_conversationId) {
        m_conversationId = conversationId;
        m_scroll.stop();
        m_parts->reset();
        m_rows.clear();
        for (const ChatMessage &message : messages) {
            auto entry = std::make_unique<Entry>();
            entry->row = std::make_unique<ChatMessageRow>(message);
            watchCard(*entry->row);
            if (m_style)
                entry->height = entry->row->estimate(*m_style, rowWidth());
            m_rows.push_back(std::move(entry));
        }
        m_openAtEnd = true;
        m_frame.stop();
        updateOffsets();
        layOutRows();
        return;
    }
    std::unordered_map<QString, std::unique_ptr<Entry>> previous;
    for (auto &entry : m_rows) {
        const QString id = entry->row->message().id;
        previous.emplace(id, std::move(entry));
    }
    const std::size_t before = m_rows.size();
    m_rows.clear();
    bool changed = previous.size() != std::size_t(messages.size()) || before != previous.size();
    for (const ChatMessage &message : messages) {
        auto found = previous.find(message.id);
        std::unique_ptr<Entry> entry;
        if (found != previous.end()) {
            entry = std::move(found->second);
            previous.erase(found);
            if (entry->row->setMessage(message)) {
                entry->changed = true;
                watchCard(*entry->row);
            }
        } else {
            entry = std::make_unique<Entry>();
            entry->row = std::make_unique<ChatMessageRow>(message);
            watchCard(*entry->row);
            if (m_style)
                entry->height = entry->row->estimate(*m_style, rowWidth());
            entry->changed = true;
        }
        changed = changed || entry->changed;
        m_rows.push_back(std::move(entry));
    }
    // Until the frame measures them, new rows stand at their estimates: whatever draws before
    // then finds a position for every row.
    updateOffsets();
    if (changed)
        scheduleFrame();
}

void ChatMessageList::setTyping(bool shown, const std::optional<QString> &activity)
{
    m_typing->setActivity(activity);
    if (shown == m_typingShown)
        return;
    m_typingShown = shown;
    scheduleFrame();
}

void ChatMessageList::scheduleFrame()
{
    if (m_frame.isActive())
        return;
    // Changes within one frame are merged into one layout.
    m_frame.start(int(std::max<qint64>(0, frameMs - m_sinceFrame.elapsed())));
}

void ChatMessageList::takePendingFrame()
{
    if (!m_frame.isActive())
        return;
    m_frame.stop();
    runFrame();
}

void ChatMessageList::runFrame()
{
    m_sinceFrame.restart();
    layOutRows();
}

void ChatMessageList::updateOffsets()
{
    m_offsets.resize(m_rows.size() + 1);
    int y = topPadding;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_offsets[i] = y;
        y += m_rows[i]->height + ChatRowStyle::rowSpacing;
    }
    m_offsets[m_rows.size()] = y;
}

int ChatMessageList::contentHeight() const
{
    return (m_offsets.empty() ? topPadding : m_offsets.back()) + trailingHeight();
}

void ChatMessageList::updateRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(scrollStep);
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
}

void ChatMessageList::layOutRows()
{
    if (!m_style || m_layingOut)
        return;
    m_layingOut = true;
    const int width = rowWidth();
    QScrollBar *bar = verticalScrollBar();
    updateOffsets();
    // The row at the top of the view, and how far into it the view begins: it stays in place
    // whatever rows above or inside it measure.
    const auto top = std::upper_bound(m_offsets.begin(), m_offsets.end(), bar->value());
    const int anchor =
        std::clamp(int(top - m_offsets.begin()) - 1, 0, std::max(0, int(m_rows.size()) - 1));
    const int intoAnchor = m_rows.empty() ? 0 : bar->value() - m_offsets[std::size_t(anchor)];

    m_lastMeasured = 0;
    for (const auto &entry : m_rows) {
        if (entry->changed || !entry->measured) {
            entry->changed = false;
            if (const auto known = entry->row->knownHeight(width)) {
                entry->height = *known;
                entry->measured = true;
            } else {
                entry->height = entry->row->estimate(*m_style, width);
                entry->measured = false;
            }
        }
    }
    if (m_openAtEnd) {
        // From the last row up until the view is full; the rows above keep their estimates.
        int filled = m_typingShown ? m_typing->heightForWidth(width) : 0;
        for (auto it = m_rows.rbegin(); it != m_rows.rend() && filled < viewport()->height();
             ++it) {
            (*it)->height = (*it)->row->height(*m_style, width);
            (*it)->measured = true;
            ++m_lastMeasured;
            filled += (*it)->height + ChatRowStyle::rowSpacing;
        }
        updateOffsets();
        updateRange();
        bar->setValue(bar->maximum());
        m_openAtEnd = false;
    } else {
        updateOffsets();
        updateRange();
        if (!m_rows.empty())
            bar->setValue(m_offsets[std::size_t(anchor)] + intoAnchor);
    }
    measureVisible();
    placeTyping();
    startEntrances();
    viewport()->update();
    m_layingOut = false;
    checkFarFromEnd();
}

void ChatMessageList::measureVisible()
{
    QScrollBar *bar = verticalScrollBar();
    const int width = rowWidth();
    for (int round = 0; round < 4; ++round) {
        const int viewTop = bar->value();
        const int viewBottom = viewTop + viewport()->height();
        const auto first = std::upper_bound(m_offsets.begin(), m_offsets.end(), viewTop);
        const int anchor = std::max(0, int(first - m_offsets.begin()) - 1);
        if (std::size_t(anchor) >= m_rows.size())
            return;
        const int intoAnchor = viewTop - m_offsets[std::size_t(anchor)];
        bool measuredAny = false;
        for (std::size_t i = std::size_t(anchor); i < m_rows.size() && m_offsets[i] < viewBottom;
             ++i) {
            Entry &entry = *m_rows[i];
            if (entry.measured)
                continue;
            entry.height = entry.row->height(*m_style, width);
            entry.measured = true;
            measuredAny = true;
            ++m_lastMeasured;
        }
        if (!measuredAny)
            return;
        updateOffsets();
        updateRange();
        bar->setValue(m_offsets[std::size_t(anchor)] + intoAnchor);
    }
}

int ChatMessageList::trailingHeight() const
{
    int height = 0;
    if (m_confirmationShown && m_confirmation)
        height += m_confirmation->heightForWidth(rowWidth()) + confirmationSpacing;
    if (m_typingShown)
        height += m_typing->heightForWidth(rowWidth()) + ChatRowStyle::rowSpacing;
    return height;
}

void ChatMessageList::placeTyping()
{
    int top = (m_offsets.empty() ? topPadding : m_offsets.back()) - verticalScrollBar()->value();
    if (m_confirmation) {
        if (m_confirmationShown) {
            const int height = m_confirmation->heightForWidth(rowWidth());
            m_confirmation->setGeometry(sidePadding, top, rowWidth(), height);
            m_confirmation->show();
            top += height + confirmationSpacing;
        } else {
            m_confirmation->hide();
        }
    }
    if (!m_typingShown) {
        m_typing->hide();
        return;
    }
    m_typing->setGeometry(sidePadding, top, rowWidth(), m_typing->heightForWidth(rowWidth()));
    m_typing->show();
}

void ChatMessageList::setConfirmationCard(QWidget *card)
{
    m_confirmation = card;
    card->setParent(viewport());
    card->hide();
}

void ChatMessageList::setConfirmationShown(bool shown)
{
    // Also when it stays shown: its calls may have changed its height.
    if (shown == m_confirmationShown && !shown)
        return;
    m_confirmationShown = shown;
    scheduleFrame();
}

void ChatMessageList::setSummary(const std::optional<DashboardSummary> &summary)
{
    m_summary = summary;
    // Called with every render of the conversation: only a new figure draws again.
    bool changed = false;
    for (const auto &entry : m_rows) {
        if (ContextCard *card = entry->row->contextCard())
            changed = card->setFigure(contextCardFigure(card->kind(), m_summary)) || changed;
    }
    if (changed)
        viewport()->update();
}

void ChatMessageList::watchCard(ChatMessageRow &row)
{
    ContextCard *card = row.contextCard();
    if (!card)
        return;
    card->setFigure(contextCardFigure(card->kind(), m_summary));
    connect(&card->counter(), &CountUp::changed, viewport(), qOverload<>(&QWidget::update),
            Qt::UniqueConnection);
}

int ChatMessageList::rowAt(QPoint position) const
{
    const int y = position.y() + verticalScrollBar()->value();
    const auto after = std::upper_bound(m_offsets.begin(), m_offsets.end(), y);
    const int index = int(after - m_offsets.begin()) - 1;
    if (index < 0 || std::size_t(index) >= m_rows.size())
        return -1;
    return index;
}

QList<RowPart> ChatMessageList::rowParts(int index)
{
    if (!m_style || index < 0 || std::size_t(index) >= m_rows.size())
        return {};
    return m_rows[std::size_t(index)]->row->parts(*m_style, rowWidth());
}

QList<RowPart> ChatMessageList::partsInView(int index)
{
    QList<RowPart> parts = rowParts(index);
    const QPoint origin(sidePadding, m_offsets[std::size_t(index)] - verticalScrollBar()->value());
    for (RowPart &part : parts)
        part.rect.translate(origin);
    return parts;
}

void ChatMessageList::onPartActivated(int row, int id)
{
    if (row < 0 || std::size_t(row) >= m_rows.size() || id != ChatMessageRow::cardPart)
        return;
    if (const ContextCard *card = m_rows[std::size_t(row)]->row->contextCard())
        Q_EMIT cardActivated(card->kind());
}

void ChatMessageList::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    if (row >= 0 && event->button() == Qt::LeftButton) {
        const QPoint inRow = at - QPoint(sidePadding, rowTop(row) - verticalScrollBar()->value());
        if (m_parts->press(row, rowParts(row), inRow)) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ChatMessageList::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    const QPoint inRow =
        row >= 0 ? at - QPoint(sidePadding, rowTop(row) - verticalScrollBar()->value()) : at;
    if (event->button() == Qt::LeftButton &&
        m_parts->release(row, row >= 0 ? rowParts(row) : QList<RowPart>(), inRow)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ChatMessageList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    if (row < 0) {
        m_parts->leave();
    } else {
        const QPoint inRow = at - QPoint(sidePadding, rowTop(row) - verticalScrollBar()->value());
        m_parts->hover(row, rowParts(row), inRow);
    }
    const bool overPart = m_parts->hovered().has_value();
    viewport()->setCursor(overPart ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ChatMessageList::leaveEvent(QEvent *event)
{
    m_parts->leave();
    QAbstractScrollArea::leaveEvent(event);
}

void ChatMessageList::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Arriving by Tab (or Shift+Tab) lands on the first (last) card on screen, when one shows.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        m_parts->clearFocus();
        QList<ReachablePart> reachable = visibleParts();
        if (m_parts->moveFocus(reachable, event->reason() == Qt::TabFocusReason))
            revealFocusedPart();
    }
}

void ChatMessageList::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason)
        m_parts->clearFocus();
    QAbstractScrollArea::focusOutEvent(event);
}

QList<ReachablePart> ChatMessageList::visibleParts()
{
    // The cards of the rows on screen, top to bottom.
    QList<ReachablePart> reachable;
    const int viewTop = verticalScrollBar()->value();
    const int viewBottom = viewTop + viewport()->height();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_offsets[i] + m_rows[i]->height <= viewTop || m_offsets[i] >= viewBottom)
            continue;
        for (const RowPart &part : rowParts(int(i)))
            reachable.append({int(i), part});
    }
    return reachable;
}

bool ChatMessageList::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        if (m_parts->moveFocus(visibleParts(), next)) {
            revealFocusedPart();
            return true;
        }
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void ChatMessageList::revealFocusedPart()
{
    const std::optional<RowPartRef> focused = m_parts->focused();
    if (!focused)
        return;
    for (const RowPart &part : rowParts(focused->row)) {
        if (part.id != focused->id)
            continue;
        QScrollBar *bar = verticalScrollBar();
        const int top = rowTop(focused->row) + part.rect.top();
        const int bottom = rowTop(focused->row) + part.rect.bottom() + 1;
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + viewport()->height())
            bar->setValue(bottom - viewport()->height());
    }
    viewport()->update();
}

void ChatMessageList::announceFocusedPart()
{
    // The card with the keyboard is what assistive technology reads for the list.
    setAccessibleName(m_parts->focusedName());
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void ChatMessageList::startEntrances()
{
    const int viewTop = verticalScrollBar()->value();
    const int viewBottom = viewTop + viewport()->height();
    const bool animate = motionOf(entranceDuration).count() > 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_offsets[i] + m_rows[i]->height <= viewTop || m_offsets[i] >= viewBottom)
            continue;
        if (ContextCard *card = m_rows[i]->row->contextCard())
            card->startCounting();
        const QString &id = m_rows[i]->row->message().id;
        if (m_entered.contains(id))
            continue;
        m_entered.insert(id);
        if (!animate)
            continue;
        if (m_entranceClock.state() != QAbstractAnimation::Running)
            m_entranceClock.start(); // from time 0: no entrance is playing
        m_entering.insert(id, m_entranceClock.currentTime());
    }
}

double ChatMessageList::entranceProgress(const QString &messageId) const
{
    const auto found = m_entering.constFind(messageId);
    if (found == m_entering.constEnd())
        return m_entered.contains(messageId) ? 1.0 : 0.0;
    const double t = std::clamp(double(m_entranceClock.currentTime() - *found) /
                                    double(entranceDuration.count()),
                                0.0, 1.0);
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

void ChatMessageList::checkFarFromEnd()
{
    if (m_layingOut)
        return;
    QScrollBar *bar = verticalScrollBar();
    const bool far = bar->maximum() - bar->value() > nearEndDistance;
    if (far == m_farFromEnd)
        return;
    m_farFromEnd = far;
    Q_EMIT farFromEndChanged(far);
}

void ChatMessageList::scrollToEnd()
{
    if (!m_style)
        return;
    // The end as measured now: the last rows measured, so the end does not move once there.
    const int width = rowWidth();
    int filled = m_typingShown ? m_typing->heightForWidth(width) : 0;
    for (auto it = m_rows.rbegin(); it != m_rows.rend() && filled < viewport()->height(); ++it) {
        if (!(*it)->measured) {
            (*it)->height = (*it)->row->height(*m_style, width);
            (*it)->measured = true;
        }
        filled += (*it)->height + ChatRowStyle::rowSpacing;
    }
    layOutRows();
    QScrollBar *bar = verticalScrollBar();
    const auto duration = motionOf(scrollDuration);
    m_scroll.stop();
    if (duration.count() == 0 || bar->value() == bar->maximum()) {
        bar->setValue(bar->maximum());
        return;
    }
    m_scroll.setDuration(int(duration.count()));
    m_scroll.setStartValue(bar->value());
    m_scroll.setEndValue(bar->maximum());
    m_scroll.start();
}

void ChatMessageList::scrollContentsBy(int, int)
{
    if (m_layingOut)
        return;
    layOutRows();
}

void ChatMessageList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!m_style)
        return;
    for (const auto &entry : m_rows)
        entry->measured = false; // heights known at the new width are taken as they are
    layOutRows();
}

void ChatMessageList::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<RowPartRef> focused = m_parts->focused()) {
        if (m_parts->key(event, rowParts(focused->row)))
            return;
    }
    QScrollBar *bar = verticalScrollBar();
    if (event->key() == Qt::Key_Home) {
        bar->setValue(0);
        return;
    }
    if (event->key() == Qt::Key_End) {
        bar->setValue(bar->maximum());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ChatMessageList::paintEvent(QPaintEvent *event)
{
    if (!m_style)
        return;
    QPainter painter(viewport());
    const int viewTop = verticalScrollBar()->value();
    const QRect dirty = event->rect();
    const int width = rowWidth();
    const auto first = std::upper_bound(m_offsets.begin(), m_offsets.end(), viewTop + dirty.top());
    for (std::size_t i = std::size_t(std::max(0, int(first - m_offsets.begin()) - 1));
         i < m_rows.size(); ++i) {
        const int top = m_offsets[i] - viewTop;
        if (top >= dirty.bottom() + 1)
            break;
        Entry &entry = *m_rows[i];
        const double entered = entranceProgress(entry.row->message().id);
        if (entered <= 0.0)
            continue;
        painter.save();
        painter.translate(sidePadding, top);
        if (entered < 1.0) {
            painter.setOpacity(entered);
            painter.translate(0, motion::entranceOffset(entry.height, entered));
        }
        const QRect clip = dirty.translated(-sidePadding, -top);
        entry.row->paint(painter, *m_style, width, clip,
                         m_parts->look(int(i), ChatMessageRow::cardPart));
        painter.restore();
    }
}

} // namespace tavrik
