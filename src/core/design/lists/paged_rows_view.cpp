#include "core/design/lists/paged_rows_view.h"

#include "core/design/lists/paged_list_model.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/motion/swipe_drag.h"
#include "core/design/theme/design_tokens.h"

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
{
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

} // namespace tavrik
