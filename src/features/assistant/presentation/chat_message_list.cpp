/*
 * Keeps one conversation's rows laid out and scrolled, and paints them onto a single viewport. New
 * messages, typing and confirmation changes mark work and wait for a shared frame, while a new
 * style, a resize or a scroll goes straight to layOutRows(). That pass measures what shows,
 * corrects the scroll bar so the top row stays put, places the trailing widgets and starts
 * entrances; painting then reads the resulting offsets. Moving the scroll bar calls back into the
 * same pass, so m_layingOut marks a pass under way and nested calls return. Nothing is measured or
 * painted until setStyle() has supplied a style.
 */
#include "features/assistant/presentation/chat_message_list.h"

#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "features/assistant/presentation/chat_message_row.h"
#include "features/assistant/presentation/chat_typing_indicator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace tavrik {

using namespace std::chrono_literals;

namespace {
constexpr int scrollStep = 48;
constexpr auto scrollDuration = 300ms;
} // namespace

// m_cards binds to *m_parts, so m_parts must stay declared before m_cards in the class: members
// are initialised in declaration order, not in the order written here.
ChatMessageList::ChatMessageList(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_trail(viewport())
    , m_parts(new RowPartsInput(this))
    , m_cards(*this, *m_parts)
{
    setObjectName(QStringLiteral("chatMessageList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Without tracking, move events would arrive only while a button is held, and hovering a card
    // would go unnoticed.
    viewport()->setMouseTracking(true);
    connect(m_parts, &RowPartsInput::rowChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_parts, &RowPartsInput::activated, this, &ChatMessageList::onPartActivated);
    connect(m_parts, &RowPartsInput::focusChanged, this, [this] { m_cards.announceFocused(); });
    // Firing once lets isActive() double as the sign that a frame is waiting, which
    // scheduleFrame() and hasPendingFrame() rely on.
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &ChatMessageList::runFrame);
    // Started here so that elapsed() is meaningful when the first frame is scheduled.
    m_sinceFrame.start();
    connect(&m_entrances, &ChatMessageEntrances::advanced, viewport(),
            qOverload<>(&QWidget::update));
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
    return messageCount() + (m_trail.isTypingShown() ? 1 : 0);
}

// Takes indexes below messageCount(). While typing shows, rowCount() is one more than that, and
// the extra row has no entry here.
const ChatMessageRow &ChatMessageList::row(int index) const
{
    return *m_rows.at(std::size_t(index))->row;
}

int ChatMessageList::rowTop(int index) const
{
    return m_rows.offsets().at(std::size_t(index));
}

bool ChatMessageList::isMeasured(int index) const
{
    return m_rows.at(std::size_t(index))->measured;
}

// A list 480 wide with the default end room gives 480 - 16 - 16 = 448. One narrower than its two
// strips gives 0, not a negative width.
int ChatMessageList::rowWidth() const
{
    // Measured on the scroll area, not its viewport: the scroll bar runs in the right padding,
    // so one that comes or goes changes no row's width.
    return std::max(0, width() - sidePadding - m_endRoom);
}

// The end side is on the left in a right-to-left layout, so there the end room is what pushes the
// rows in.
int ChatMessageList::rowLeft() const
{
    return layoutDirection() == Qt::RightToLeft ? m_endRoom : sidePadding;
}

// Before the first style the room is just remembered; setStyle() lays the rows out with it.
void ChatMessageList::setEndRoom(int room)
{
    room = std::max(room, int(sidePadding));
    if (room == m_endRoom)
        return;
    m_endRoom = room;
    if (!m_style)
        return;
    for (const auto &entry : m_rows)
        entry->measured = false; // heights known at the new width are taken as they are
    layOutRows();
}

void ChatMessageList::setStyle(const ChatRowStyle &style)
{
    // True when nothing but the window width can differ. The rows are told so, and if the width is
    // equal too there is nothing to do.
    const bool onlyWindow = m_style && m_style->theme == style.theme &&
                            m_style->l10n == style.l10n && m_style->look.body == style.look.body &&
                            m_style->look.text == style.look.text;
    if (onlyWindow && m_style->windowWidth == style.windowWidth)
        return;
    m_style = style;
    m_rows.restyle(*m_style, rowWidth(), onlyWindow);
    m_trail.typing()->restyle();
    layOutRows();
}

// Another conversation replaces the rows and is laid out at once; the same one updates them and
// leaves measuring to the next frame.
void ChatMessageList::setMessages(const QString &conversationId, const QList<ChatMessage> &messages)
{
    // Below an answer (the one streaming, or the one whose actions were approved and go on) the
    // assistant's work belongs to that answer, which carries the label already.
    m_trail.typing()->setHeaded(messages.isEmpty() || messages.last().role != ChatRole::assistant);
    const auto watch = [this](ChatMessageRow &row) { watchCard(row); };
    if (conversationId != m_conversationId) {
        m_conversationId = conversationId;
        // A running scroll animation holds an end value from the old conversation and would go on
        // moving the bar in the new one.
        m_scroll.stop();
        m_parts->reset();
        m_rows.replace(messages, m_style, rowWidth(), watch);
        // Used up by the next layOutRows() that has a style, so messages set before the first
        // style still open at their end.
        m_openAtEnd = true;
        // The layout below covers whatever the waiting frame would have done.
        m_frame.stop();
        // Needed even though layOutRows() does it too: without a style that call returns early,
        // and the new rows would have no positions.
        m_rows.updateOffsets();
        layOutRows();
        return;
    }
    const bool changed = m_rows.update(messages, m_style, rowWidth(), watch);
    // Until the frame measures them, new rows stand at their estimates: whatever draws before
    // then finds a position for every row.
    m_rows.updateOffsets();
    if (changed)
        scheduleFrame();
}

void ChatMessageList::setTyping(bool shown, const std::optional<QString> &activity)
{
    m_trail.typing()->setActivity(activity);
    if (m_trail.setTypingShown(shown))
        scheduleFrame();
}

// Spaces frames at least frameMs apart. A change 5 ms after the last frame waits 11 ms; one 40 ms
// after it gets max(0, 16 - 40) = 0 and runs on the next turn of the event loop.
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
    // Stopped first, or the timer would later fire for changes already taken.
    m_frame.stop();
    runFrame();
}

void ChatMessageList::runFrame()
{
    m_sinceFrame.restart();
    layOutRows();
}

int ChatMessageList::contentHeight() const
{
    return m_rows.bottom() + m_trail.height(rowWidth());
}

// Content of 1000 in a viewport of 400 gives a maximum of 600; content shorter than the viewport
// gives 0, so there is nothing to scroll. The range comes from the current offsets, so these must
// be updated first.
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
    // The range and value changes below reach scrollContentsBy(), which would start this pass
    // again from half-updated offsets.
    m_layingOut = true;
    const int width = rowWidth();
    QScrollBar *bar = verticalScrollBar();
    m_rows.updateOffsets();
    // The row at the top of the view, and how far into it the view begins: it stays in place
    // whatever rows above or inside it measure.
    const int anchor =
        std::clamp(m_rows.rowAbove(bar->value()), 0, std::max(0, int(m_rows.size()) - 1));
    const int intoAnchor =
        m_rows.empty() ? 0 : bar->value() - m_rows.offsets()[std::size_t(anchor)];

    m_lastMeasured = 0;
    m_rows.takeChanges(*m_style, width);
    if (m_openAtEnd) {
        // From the last row up until the view is full; the rows above keep their estimates.
        const int filled = m_trail.typingHeight(width);
        m_lastMeasured +=
            m_rows.measureFromEnd(*m_style, width, filled, viewport()->height(), true);
        // The order matters: the range is computed from the offsets, and setValue() is clamped to
        // the range, so a stale range would stop short of the end.
        m_rows.updateOffsets();
        updateRange();
        bar->setValue(bar->maximum());
        m_openAtEnd = false;
    } else {
        m_rows.updateOffsets();
        updateRange();
        // If the view began at 500 in a row at 450, it is 50 into it. When rows above grow by 30
        // the row moves to 480 and the bar to 530, so the same text stays at the top.
        if (!m_rows.empty())
            bar->setValue(m_rows.offsets()[std::size_t(anchor)] + intoAnchor);
    }
    // Runs in both branches, since the new position may show rows that still stand at estimates.
    measureVisible();
    // The trail's widgets sit in viewport coordinates, so they are placed once the scroll value is
    // final.
    m_trail.place(rowLeft(), m_rows.bottom() - verticalScrollBar()->value(), width);
    startEntrances();
    viewport()->update();
    // Cleared before the check below, which does nothing while a pass is under way.
    m_layingOut = false;
    checkFarFromEnd();
}

// Measuring can change what fits: rows shorter than their estimates bring further rows into view.
// Each round therefore measures from the top row down, restores the anchor and looks again, ending
// when nothing new was measured. Four rounds bound the work.
void ChatMessageList::measureVisible()
{
    QScrollBar *bar = verticalScrollBar();
    const int width = rowWidth();
    for (int round = 0; round < 4; ++round) {
        const int viewTop = bar->value();
        const int viewBottom = viewTop + viewport()->height();
        const int anchor = std::max(0, m_rows.rowAbove(viewTop));
        if (std::size_t(anchor) >= m_rows.size())
            return;
        const int intoAnchor = viewTop - m_rows.offsets()[std::size_t(anchor)];
        const int measured = m_rows.measureDown(std::size_t(anchor), viewBottom, *m_style, width);
        m_lastMeasured += measured;
        if (measured == 0)
            return;
        m_rows.updateOffsets();
        updateRange();
        bar->setValue(m_rows.offsets()[std::size_t(anchor)] + intoAnchor);
    }
}

void ChatMessageList::setConfirmationCard(QWidget *card)
{
    m_trail.setConfirmationCard(card);
}

void ChatMessageList::setConfirmationShown(bool shown)
{
    if (m_trail.setConfirmationShown(shown))
        scheduleFrame();
}

// The summary is kept even when no row has a card, because watchCard() reads it for cards that
// come later.
void ChatMessageList::setSummary(const std::optional<DashboardSummary> &summary)
{
    m_summary = summary;
    // Called with every render of the conversation: only a new figure draws again.
    bool changed = false;
    for (const auto &entry : m_rows) {
        // setFigure() stands left of the || so that it runs for each card; the other way round,
        // the first change would skip the cards after it.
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
    // A row may be watched again while it keeps its card, and the unique connection stops its
    // counter from being connected twice.
    connect(&card->counter(), &CountUp::changed, viewport(), qOverload<>(&QWidget::update),
            Qt::UniqueConnection);
}

// Only the height of the point counts, so one in the side padding still finds the row beside it.
int ChatMessageList::rowAt(QPoint position) const
{
    const int y = position.y() + verticalScrollBar()->value();
    const int index = m_rows.rowAbove(y);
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

// The index must name a message row, as its offset is read even if it has no parts. The rects move
// from row to viewport coordinates and hold until the next scroll or layout.
QList<RowPart> ChatMessageList::partsInView(int index)
{
    QList<RowPart> parts = rowParts(index);
    const QPoint origin(rowLeft(),
                        m_rows.offsets()[std::size_t(index)] - verticalScrollBar()->value());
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
    if (m_cards.press(event)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ChatMessageList::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_cards.release(event)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ChatMessageList::mouseMoveEvent(QMouseEvent *event)
{
    m_cards.hover(event);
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
    m_cards.focusIn(event->reason());
}

void ChatMessageList::focusOutEvent(QFocusEvent *event)
{
    // Opening a popup keeps the focused card, so it is still the focused one when the popup
    // closes.
    if (event->reason() != Qt::PopupFocusReason)
        m_parts->clearFocus();
    QAbstractScrollArea::focusOutEvent(event);
}

bool ChatMessageList::focusNextPrevChild(bool next)
{
    // Tab from a child widget also reaches this method through its parents, so the cards are
    // stepped through only while the list itself has focus. Returning true keeps the focus here.
    if (hasFocus() && m_cards.step(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// Runs with each layout, and so with each scroll. A card's count and a message's entrance thus
// wait until the row comes into view.
void ChatMessageList::startEntrances()
{
    const int viewTop = verticalScrollBar()->value();
    const int viewBottom = viewTop + viewport()->height();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_rows.shows(i, viewTop, viewBottom))
            continue;
        if (ContextCard *card = m_rows[i]->row->contextCard())
            card->startCounting();
        m_entrances.reveal(m_rows[i]->row->message().id);
    }
}

double ChatMessageList::entranceProgress(const QString &messageId) const
{
    return m_entrances.progress(messageId);
}

// With a maximum of 1000, a value of 760 is 240 away and still near; 759 is far. The signal goes
// out only when the answer changes.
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
    const int filled = m_trail.typingHeight(width);
    m_rows.measureFromEnd(*m_style, width, filled, viewport()->height(), false);
    layOutRows();
    QScrollBar *bar = verticalScrollBar();
    const auto duration = motionOf(scrollDuration);
    // Stopped before either path, as an older animation would keep writing its own values to the
    // bar.
    m_scroll.stop();
    if (duration.count() == 0 || bar->value() == bar->maximum()) {
        bar->setValue(bar->maximum());
        return;
    }
    m_scroll.setDuration(int(duration.count()));
    m_scroll.setStartValue(bar->value());
    // The target is fixed here: an answer that grows during the animation is not chased.
    m_scroll.setEndValue(bar->maximum());
    m_scroll.start();
}

// Does not shift the drawn pixels. Rows coming into view may need measuring, so each scroll runs a
// full pass, which also asks for a repaint.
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
    if (m_cards.key(event))
        return;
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
    const int left = rowLeft();
    for (std::size_t i = std::size_t(std::max(0, m_rows.rowAbove(viewTop + dirty.top())));
         i < m_rows.size(); ++i) {
        const int top = m_rows.offsets()[i] - viewTop;
        // QRect::bottom() is the last row of pixels inside, so a dirty area of 0 to 99 stops at a
        // row beginning at 100. Later rows lie lower still.
        if (top >= dirty.bottom() + 1)
            break;
        ChatRowColumn::Entry &entry = *m_rows[i];
        const double entered = entranceProgress(entry.row->message().id);
        // A message whose entrance has not begun is left out altogether.
        if (entered <= 0.0)
            continue;
        painter.save();
        painter.translate(left, top);
        if (entered < 1.0) {
            painter.setOpacity(entered);
            painter.translate(0, motion::entranceOffset(entry.height, entered));
        }
        // Brings the dirty area into row coordinates: with the row at left 16 and top 80, a dirty
        // area from (0, 100) starts at (-16, 20).
        const QRect clip = dirty.translated(-left, -top);
        entry.row->paint(painter, *m_style, width, clip,
                         m_parts->look(int(i), ChatMessageRow::cardPart));
        painter.restore();
    }
}

} // namespace tavrik
