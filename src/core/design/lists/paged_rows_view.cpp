#include "core/design/lists/paged_rows_view.h"

#include "core/design/lists/list_row_painter.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/motion/swipe_drag.h"
#include "core/design/theme/design_tokens.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace tavrik {

namespace {
// A wheel notch moves about one line of a card rather than a whole row.
constexpr int scrollStep = 48;
} // namespace

PagedRowsView::PagedRowsView(QWidget *parent)
    : QListView(parent)
    , m_swipe(new SwipeDrag(this))
    , m_parts(new RowPartsInput(this))
{
    connect(m_parts, &RowPartsInput::rowChanged, this, &PagedRowsView::updateRow);
    connect(m_parts, &RowPartsInput::activated, this, &PagedRowsView::partActivated);
    connect(m_parts, &RowPartsInput::focusChanged, this, &PagedRowsView::announcePart);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::SinglePass);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setViewportMargins(0, endMargin, 0, endMargin);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
    m_pressAnimation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_press = v.toDouble();
        updateRow(m_pressedRow);
    });
    connect(&m_pressAnimation, &QVariantAnimation::finished, this, [this] {
        if (m_press <= 0.0) {
            const int row = m_pressedRow;
            m_pressedRow = -1;
            updateRow(row);
        }
    });
    connect(m_swipe, &SwipeDrag::changed, this, [this] {
        updateRow(m_swipeRow);
        if (!m_swipe->isActive() && !m_swipe->isTracking())
            m_swipeRow = -1;
    });
}

void PagedRowsView::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    // Rows coming or going move the swiped one: put it back at once rather than draw another.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &PagedRowsView::dropSwipe);
    connect(model, &QAbstractItemModel::modelReset, this, &PagedRowsView::dropSwipe);
}

void PagedRowsView::dropSwipe()
{
    m_swipe->reset();
    m_swipeRow = -1;
}

void PagedRowsView::setSwipeable(std::function<bool(int row)> canSwipe)
{
    m_canSwipe = std::move(canSwipe);
}

double PagedRowsView::swipeTranslation(int row) const
{
    return row == m_swipeRow ? m_swipe->translation() : 0.0;
}

double PagedRowsView::swipeProgress(int row) const
{
    return row == m_swipeRow ? m_swipe->progress() : 0.0;
}

void PagedRowsView::setTappable(bool tappable)
{
    m_tappable = tappable;
    viewport()->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

double PagedRowsView::pressAmount(int row) const
{
    return row == m_pressedRow ? m_press : 0.0;
}

bool PagedRowsView::showsKeyboardFocus(int row) const
{
    return m_keyboardFocus && hasFocus() && currentIndex().row() == row;
}

bool PagedRowsView::isItemRow(const QModelIndex &index) const
{
    return index.isValid() && !index.data(PagedListModel::footerRole).toBool();
}

void PagedRowsView::updateRow(int row)
{
    if (row >= 0 && model() && row < model()->rowCount())
        viewport()->update(visualRect(model()->index(row, 0)));
}

void PagedRowsView::animatePress(double to)
{
    m_pressAnimation.stop();
    const auto duration = motionOf(tokens::pressDuration);
    if (duration.count() == 0) {
        m_press = to;
        updateRow(m_pressedRow);
        if (to <= 0.0)
            m_pressedRow = -1;
        return;
    }
    m_pressAnimation.setDuration(static_cast<int>(duration.count()));
    m_pressAnimation.setStartValue(m_press);
    m_pressAnimation.setEndValue(to);
    m_pressAnimation.start();
}

void PagedRowsView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    m_keyboardFocus = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on a part of the row is the part's alone: no swipe, no press of the row.
    if (event->button() == Qt::LeftButton && isItemRow(index) &&
        m_parts->press(index.row(), partsOf(index.row()), event->position().toPoint()))
        return;
    if (event->button() == Qt::LeftButton && isItemRow(index) && m_canSwipe &&
        m_canSwipe(index.row())) {
        if (m_swipeRow != index.row())
            dropSwipe();
        m_swipeRow = index.row();
        m_swipe->setLayoutDirection(layoutDirection());
        m_swipe->press(event->position(), std::max(0, width() - 2 * sideMargin));
    }
    if (m_tappable && event->button() == Qt::LeftButton && isItemRow(index)) {
        if (m_pressedRow != index.row()) {
            updateRow(m_pressedRow);
            m_press = 0.0;
        }
        m_pressedRow = index.row();
        animatePress(1.0);
    }
}

void PagedRowsView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex hovered = indexAt(event->position().toPoint());
    if (isItemRow(hovered))
        m_parts->hover(hovered.row(), partsOf(hovered.row()), event->position().toPoint());
    else
        m_parts->leave();
    if (m_swipe->isTracking() && (event->buttons() & Qt::LeftButton) &&
        m_swipe->move(event->position())) {
        if (m_pressedRow >= 0 && m_press > 0.0)
            animatePress(0.0); // a swipe is no press
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void PagedRowsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_swipe->isDragging()) {
        const int row = m_swipeRow;
        m_pressedRow = -1;
        if (m_swipe->release())
            Q_EMIT rowSwiped(row);
        event->accept();
        return;
    }
    m_swipe->cancel();
    if (event->button() == Qt::LeftButton) {
        const QModelIndex at = indexAt(event->position().toPoint());
        const int row = isItemRow(at) ? at.row() : -1;
        if (m_parts->release(row, row >= 0 ? partsOf(row) : QList<RowPart>(),
                             event->position().toPoint())) {
            QListView::mouseReleaseEvent(event);
            return;
        }
    }
    QListView::mouseReleaseEvent(event);
    if (m_pressedRow < 0 || event->button() != Qt::LeftButton)
        return;
    const int pressed = m_pressedRow;
    const QModelIndex index = indexAt(event->position().toPoint());
    animatePress(0.0);
    if (index.isValid() && index.row() == pressed && isItemRow(index))
        Q_EMIT rowActivated(pressed);
}

void PagedRowsView::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<RowPartRef> focused = m_parts->focused()) {
        if (!event->isAutoRepeat() && m_parts->key(event, partsOf(focused->row))) {
            event->accept();
            return;
        }
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        const QModelIndex current = currentIndex();
        if (m_tappable && !event->isAutoRepeat() && isItemRow(current)) {
            event->accept();
            Q_EMIT rowActivated(current.row());
            return;
        }
    }
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex() != before) {
        m_keyboardFocus = true;
        updateRow(before.row());
        updateRow(currentIndex().row());
    }
}

void PagedRowsView::contextMenuEvent(QContextMenuEvent *event)
{
    QModelIndex index;
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        index = currentIndex();
        const QRect box = visualRect(index);
        at = viewport()->mapToGlobal(box.isValid() ? box.center() : QPoint());
    } else {
        index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    }
    if (!m_rowMenus || !isItemRow(index)) {
        event->ignore(); // the list's own menu
        return;
    }
    event->accept();
    Q_EMIT rowMenuRequested(index.row(), at);
}

void PagedRowsView::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason)
        m_parts->clearFocus();
    QListView::focusOutEvent(event);
    updateRow(currentIndex().row());
}

void PagedRowsView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Qt lays a top-to-bottom list out again only when its height changes; rows whose text
    // wraps must be measured again at a new width too.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
}

void PagedRowsView::updateGeometries()
{
    QListView::updateGeometries();
    verticalScrollBar()->setSingleStep(scrollStep);
}

QRect PagedRowsView::boxOf(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return {};
    const int half = rowGap / 2;
    return visualRect(model()->index(row, 0)).adjusted(sideMargin, half, -sideMargin, -half);
}

QList<RowPart> PagedRowsView::partsOf(int row) const
{
    if (!m_partsSource || !isItemRow(model() ? model()->index(row, 0) : QModelIndex()))
        return {};
    return m_partsSource(row, boxOf(row));
}

void PagedRowsView::applyPartLooks(int row, RowPaintState &state) const
{
    if (const std::optional<RowPartRef> hovered = m_parts->hovered();
        hovered && hovered->row == row)
        state.hoveredPart = hovered->id;
    if (const std::optional<RowPartRef> pressed = m_parts->pressed();
        pressed && pressed->row == row)
        state.pressedPart = pressed->id;
    if (const std::optional<RowPartRef> focused = m_parts->focused();
        focused && focused->row == row && hasFocus())
        state.focusedPart = focused->id;
}

bool PagedRowsView::focusNextPrevChild(bool next)
{
    const QModelIndex current = currentIndex();
    if (hasFocus() && isItemRow(current)) {
        QList<ReachablePart> reachable;
        for (const RowPart &part : partsOf(current.row()))
            reachable.append({current.row(), part});
        if (m_parts->moveFocus(reachable, next)) {
            m_keyboardFocus = true;
            return true;
        }
    }
    return QListView::focusNextPrevChild(next);
}

void PagedRowsView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // The parts reached belong to the row that was current.
    if (current.row() != previous.row())
        m_parts->clearFocus();
}

void PagedRowsView::leaveEvent(QEvent *event)
{
    m_parts->leave();
    QListView::leaveEvent(event);
}

void PagedRowsView::announcePart()
{
    // The part with the keyboard is what assistive technology reads for the list.
    setAccessibleDescription(m_parts->focusedName());
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace tavrik
