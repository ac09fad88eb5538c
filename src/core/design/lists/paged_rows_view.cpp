/*
 * Turns mouse, key, scroll and model events on a list of rows into signals for activation, swipes,
 * menus and part presses, and keeps the press, hover, swipe and focus state that the row getters
 * report. A left press is offered first to a part, then to the swipe, then to the row's own press,
 * and the release is settled in the same order. That state holds plain row numbers with -1 for
 * none, so it must be dropped or moved when rows come, go or are reset. The event handlers change
 * it and then call updateRow, which repaints just the row concerned.
 */
#include "core/design/lists/paged_rows_view.h"

#include "core/design/lists/paged_list_delegate.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/motion/swipe_drag.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/surface_colors.h"
#include "core/design/theme/theme_host.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace tavrik {

namespace {
// A wheel notch moves about one line of a card rather than a whole row.
constexpr int scrollStep = 48;
} // namespace

PagedRowsView::PagedRowsView(QWidget *parent)
    : MeasuredRowsView(parent)
    , m_swipe(new SwipeDrag(this))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setLayoutMode(QListView::SinglePass);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Only the top and bottom are inset here, by 16 - 12 / 2 = 10 px: the first row's own half gap
    // of 6 px brings its box to 16 px from the edge. The side margins are applied by boxOf.
    setViewportMargins(0, endMargin, 0, endMargin);
    setAutoFillBackground(false);
    // Filled by paintEvent in the colour of the surface behind the list.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_Hover);
    followSurface();
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &PagedRowsView::followSurface);
    m_pressAnimation.setEasingCurve(QEasingCurve::InOutCubic);
    // One animation serves the whole list, so each tick repaints whichever row is pressed at that
    // moment.
    connect(&m_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_press = v.toDouble();
        updateRow(m_pressedRow);
    });
    // The row is forgotten only when the press has faded to 0. A press that has reached 1 also
    // finishes, but its row must stay known until the release.
    connect(&m_pressAnimation, &QVariantAnimation::finished, this, [this] {
        if (m_press <= 0.0) {
            const int row = m_pressedRow;
            m_pressedRow = -1;
            updateRow(row);
        }
    });
    // The repaint comes first because it needs the row number. The number outlives the drag
    // itself, so the row keeps its shift while it springs back, and is cleared once nothing is
    // active or tracked.
    connect(m_swipe, &SwipeDrag::changed, this, [this] {
        updateRow(m_swipeRow);
        if (!m_swipe->isActive() && !m_swipe->isTracking())
            m_swipeRow = -1;
    });
}

void PagedRowsView::setModel(QAbstractItemModel *model)
{
    MeasuredRowsView::setModel(model);
    // Rows coming or going move the swiped one: put it back at once rather than draw another.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &PagedRowsView::dropSwipe);
    connect(model, &QAbstractItemModel::modelReset, this, &PagedRowsView::dropSwipe);
}

void PagedRowsView::dropSwipe()
{
    // The rows moved: a part held down or under the mouse belongs to another row now.
    m_pressedPart = {-1, -1};
    m_hoveredPart = {-1, -1};
    // The row number is cleared after the reset, so that a changed signal sent during it still
    // finds the row to repaint.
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
    // While rows are tappable this cursor holds over the whole viewport, and setHoveredPart leaves
    // it alone.
    viewport()->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

double PagedRowsView::pressAmount(int row) const
{
    return row == m_pressedRow ? m_press : 0.0;
}

// The mark needs all three: the last input came from the keyboard, the list has the focus, and the
// row is the current one.
bool PagedRowsView::showsKeyboardFocus(int row) const
{
    return m_keyboardFocus && hasFocus() && currentIndex().row() == row;
}

// The footer is a row of the model too, so activation, swipes, menus and parts check here before
// they act. An invalid index, as from a point below the last row, counts as no item.
bool PagedRowsView::isItemRow(const QModelIndex &index) const
{
    return index.isValid() && !index.data(PagedListModel::footerRole).toBool();
}

void PagedRowsView::updateRow(int row)
{
    // Callers may pass -1 or a row that no longer exists; both are ignored.
    if (row >= 0 && model() && row < model()->rowCount())
        viewport()->update(visualRect(model()->index(row, 0)));
}

void PagedRowsView::animatePress(double to)
{
    // Stopping by hand does not emit finished, so the row is not forgotten when a fade is cut
    // short by a new press.
    m_pressAnimation.stop();
    const auto duration = motionOf(tokens::pressDuration);
    // Without motion there is no animation to finish, so this branch sets the end value and
    // forgets the row itself, as the finished handler would.
    if (duration.count() == 0) {
        m_press = to;
        updateRow(m_pressedRow);
        if (to <= 0.0)
            m_pressedRow = -1;
        return;
    }
    m_pressAnimation.setDuration(static_cast<int>(duration.count()));
    // Starts from the present amount, so a release halfway does not jump: let go at 0.4, the press
    // fades from 0.4 to 0.
    m_pressAnimation.setStartValue(m_press);
    m_pressAnimation.setEndValue(to);
    m_pressAnimation.start();
}

// With a view 400 px wide, an item rectangle at (0, 0) and 72 px high gives a box at (16, 6), 368
// px wide and 60 px high. An item lower than the gap gives height 0, not a negative one.
QRect PagedRowsView::boxOf(const QRect &itemRect) const
{
    const int half = rowGap / 2;
    return {itemRect.left() + sideMargin, itemRect.top() + half, boxWidth(),
            std::max(0, itemRect.height() - rowGap)};
}

// Asks the callback anew each time, since the rectangles are in viewport coordinates and shift
// with every scroll. The result is empty without a callback, for a row out of range and for the
// footer.
QList<RowPart> PagedRowsView::partsOf(int row) const
{
    if (!m_partsOf || row < 0 || !model() || row >= model()->rowCount())
        return {};
    const QModelIndex index = model()->index(row, 0);
    if (!isItemRow(index))
        return {};
    return m_partsOf(row, boxOf(visualRect(index)));
}

// Disabled parts are reported too, so that a press on one can be kept from its row; callers that
// act on a part ask isEnabledPart as well. Where parts overlap, the first in the list wins.
std::pair<int, int> PagedRowsView::partAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!m_partsOf || !isItemRow(index))
        return {-1, -1};
    const QList<RowPart> parts = partsOf(index.row());
    for (int i = 0; i < parts.size(); ++i)
        if (parts[i].rect.contains(point))
            return {index.row(), i};
    return {-1, -1};
}

int PagedRowsView::focusedPart(int row) const
{
    // The stored number carries no row of its own; it belongs to the current row, hence the
    // comparison.
    return m_focusedPart >= 0 && hasFocus() && currentIndex().row() == row ? m_focusedPart : -1;
}

int PagedRowsView::hoveredPart(int row) const
{
    return m_hoveredPart.first == row ? m_hoveredPart.second : -1;
}

int PagedRowsView::pressedPart(int row) const
{
    return m_pressedPart.first == row ? m_pressedPart.second : -1;
}

bool PagedRowsView::isEnabledPart(std::pair<int, int> part) const
{
    // For {-1, -1} the parts are empty, so "no part" comes out as not enabled without a test of
    // its own.
    const QList<RowPart> parts = partsOf(part.first);
    return part.second >= 0 && part.second < parts.size() && parts[part.second].enabled;
}

void PagedRowsView::setHoveredPart(std::pair<int, int> part)
{
    if (!isEnabledPart(part))
        part = {-1, -1};
    // Mouse moves within one part end here and cost no repaint.
    if (part == m_hoveredPart)
        return;
    updateRow(m_hoveredPart.first);
    m_hoveredPart = part;
    updateRow(part.first);
    if (!m_tappable)
        viewport()->setCursor(part.first >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// A part of -1 is allowed: Shift+Tab from part 0 steps back to the row itself, which then shows
// the mark.
void PagedRowsView::focusPart(int part)
{
    m_focusedPart = part;
    m_keyboardFocus = true;
    updateRow(currentIndex().row());
}

bool PagedRowsView::focusNextPrevChild(bool next)
{
    // Tab walks the current row's parts first; past the last (or before the first) it leaves.
    const int row = currentIndex().row();
    const int count = hasFocus() && isItemRow(currentIndex()) ? int(partsOf(row).size()) : 0;
    // With two parts, Tab goes from -1 to 0, then to 1, and then leaves because 1 + 1 is not below
    // 2. Shift+Tab goes 1, 0, -1 and leaves on the next press.
    if (next && m_focusedPart + 1 < count) {
        focusPart(m_focusedPart + 1);
        return true;
    }
    if (!next && m_focusedPart >= 0 && m_focusedPart < count) {
        focusPart(m_focusedPart - 1);
        return true;
    }
    m_focusedPart = -1;
    updateRow(row);
    return MeasuredRowsView::focusNextPrevChild(next);
}

void PagedRowsView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= start && current.row() <= end) {
        // The current row goes (its record decided, deleted, filtered out): the row taking its
        // place becomes current, else the one before, and the list stays where it is. Qt would
        // make the row before current and scroll to it.
        const int after = end + 1;
        // Row numbers are still the old ones here. If rows 4 to 5 go and 4 is current, row 6 takes
        // over and becomes row 4 after the removal. If 6 is the footer or past the end, row 3 is
        // taken, and with nothing before either, no row is current.
        const bool takesPlace =
            after < model()->rowCount(parent) && isItemRow(model()->index(after, 0, parent));
        const int row = takesPlace ? after : start - 1;
        // The flag makes currentChanged skip the base class, whose handling could scroll to the
        // new row. It falls back at the end of this block, before the base call below.
        const QScopedValueRollback byModel(m_currentMovedByModel, true);
        selectionModel()->setCurrentIndex(row >= 0 ? model()->index(row, 0, parent) : QModelIndex(),
                                          QItemSelectionModel::NoUpdate);
    }
    // By now the current row lies outside the removed range, so the base class has no reason to
    // choose another.
    MeasuredRowsView::rowsAboutToBeRemoved(parent, start, end);
}

void PagedRowsView::followCurrent(int row)
{
    // Returning for the row already current also keeps the part reached on it.
    if (!model() || row < 0 || row >= model()->rowCount() || row == currentIndex().row())
        return;
    const QScopedValueRollback byModel(m_currentMovedByModel, true);
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

void PagedRowsView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                const QList<int> &roles)
{
    // The current row may now show another record (a list read again keeps the rows around
    // it): the part reached belonged to the record it was reached on.
    const int row = currentIndex().row();
    if (m_focusedPart >= 0 && row >= topLeft.row() && row <= bottomRight.row())
        m_focusedPart = -1;
    MeasuredRowsView::dataChanged(topLeft, bottomRight, roles);
}

void PagedRowsView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // A part reached belongs to the row it was reached on: on another row it would press that
    // record's action unasked.
    m_focusedPart = -1;
    if (m_currentMovedByModel) {
        // The base class is bypassed, so both rows are repainted here to move the mark.
        updateRow(previous.row());
        updateRow(current.row());
        return;
    }
    MeasuredRowsView::currentChanged(current, previous);
}

void PagedRowsView::focusInEvent(QFocusEvent *event)
{
    MeasuredRowsView::focusInEvent(event);
    // Reached by the keyboard (or given the focus back after a dialog or a write), the list
    // marks its current row at once: the user must see where Enter and the arrows act. A
    // click marks nothing; the row pressed answers the pointer itself.
    const Qt::FocusReason reason = event->reason();
    // Reasons not named here, such as the window becoming active again, leave the mark as it was
    // before the focus went.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
        m_keyboardFocus = true;
    else if (reason == Qt::MouseFocusReason)
        m_keyboardFocus = false;
    updateRow(currentIndex().row());
    // Coming back with Shift+Tab lands on the current row's last part.
    m_focusedPart = -1;
    if (event->reason() == Qt::BacktabFocusReason && isItemRow(currentIndex())) {
        const int count = int(partsOf(currentIndex().row()).size());
        if (count > 0)
            focusPart(count - 1);
    }
}

bool PagedRowsView::viewportEvent(QEvent *event)
{
    // No mouse move follows once the pointer is outside, so the part would otherwise stay hovered.
    if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)
        setHoveredPart({-1, -1});
    return MeasuredRowsView::viewportEvent(event);
}

void PagedRowsView::mousePressEvent(QMouseEvent *event)
{
    MeasuredRowsView::mousePressEvent(event);
    m_keyboardFocus = false;
    m_focusedPart = -1;
    if (event->button() == Qt::LeftButton) {
        // A part is its own button: no press, swipe or activation of its row, also while the
        // part is disabled.
        const std::pair<int, int> part = partAt(event->position().toPoint());
        // Returning here leaves the swipe and the row press untouched. A disabled part is not
        // stored as pressed, so its release cannot emit partPressed.
        if (part.first >= 0) {
            if (isEnabledPart(part)) {
                m_pressedPart = part;
                updateRow(part.first);
            }
            event->accept();
            return;
        }
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && isItemRow(index) && m_canSwipe &&
        m_canSwipe(index.row())) {
        // One SwipeDrag serves all rows, so a row still springing back is put to rest before
        // another takes it over.
        if (m_swipeRow != index.row())
            dropSwipe();
        m_swipeRow = index.row();
        m_swipe->setLayoutDirection(layoutDirection());
        m_swipe->press(event->position(), std::max(0, width() - 2 * sideMargin));
    }
    if (m_tappable && event->button() == Qt::LeftButton && isItemRow(index)) {
        // Another row may still be fading out; it loses its press at once and the new one starts
        // from 0. Pressing the same row again carries on from its present amount.
        if (m_pressedRow != index.row()) {
            updateRow(m_pressedRow);
            m_press = 0.0;
        }
        m_pressedRow = index.row();
        animatePress(1.0);
    }
}

void PagedRowsView::pointerMovedByScroll(QPoint at)
{
    MeasuredRowsView::pointerMovedByScroll(at);
    // Scrolling moves other parts under a pointer that stands still, with no mouse move to tell of
    // it.
    setHoveredPart(partAt(at));
}

QRect PagedRowsView::hoverLayer(const QModelIndex &index) const
{
    if (const auto *delegate = qobject_cast<const PagedListDelegate *>(itemDelegateForIndex(index)))
        return delegate->hoverLayer(visualRect(index), index);
    return MeasuredRowsView::hoverLayer(index);
}

void PagedRowsView::mouseMoveEvent(QMouseEvent *event)
{
    setHoveredPart(partAt(event->position().toPoint()));
    // While a part is held, moves go neither to the swipe nor to the base class.
    if (m_pressedPart.first >= 0) {
        event->accept();
        return;
    }
    if (m_swipe->isTracking() && (event->buttons() & Qt::LeftButton) &&
        m_swipe->move(event->position())) {
        if (m_pressedRow >= 0 && m_press > 0.0)
            animatePress(0.0); // a swipe is no press
        event->accept();
        return;
    }
    MeasuredRowsView::mouseMoveEvent(event);
}

void PagedRowsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedPart.first >= 0) {
        const std::pair<int, int> pressed = m_pressedPart;
        // Cleared before the signal, so a slot that changes the rows finds no part held.
        m_pressedPart = {-1, -1};
        updateRow(pressed.first);
        event->accept();
        // The release must be on the very part pressed, and the part must still be enabled. The
        // guard is asked last, so releases that fail these tests never reach it.
        if (event->button() == Qt::LeftButton && partAt(event->position().toPoint()) == pressed &&
            isEnabledPart(pressed) && m_partPresses.admits(pressed))
            Q_EMIT partPressed(pressed.first, pressed.second);
        return;
    }
    if (event->button() == Qt::LeftButton && m_swipe->isDragging()) {
        // Copied first, since release may report a change that clears m_swipeRow. Clearing
        // m_pressedRow keeps the swipe from activating the row.
        const int row = m_swipeRow;
        m_pressedRow = -1;
        if (m_swipe->release())
            Q_EMIT rowSwiped(row);
        event->accept();
        return;
    }
    m_swipe->cancel();
    MeasuredRowsView::mouseReleaseEvent(event);
    if (m_pressedRow < 0 || event->button() != Qt::LeftButton)
        return;
    // Copied because animatePress clears m_pressedRow at once when there is no motion.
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
        // A reached part takes the key even when it is disabled or the key repeats: nothing
        // happens then, and the row is not activated in its place.
        if (focusedPart(current.row()) >= 0 && isItemRow(current)) {
            event->accept();
            const QList<RowPart> parts = partsOf(current.row());
            if (!event->isAutoRepeat() && m_focusedPart < parts.size() &&
                parts[m_focusedPart].enabled &&
                m_partPresses.admits({current.row(), m_focusedPart}))
                Q_EMIT partPressed(current.row(), m_focusedPart);
            return;
        }
        if (m_tappable && !event->isAutoRepeat() && isItemRow(current)) {
            event->accept();
            Q_EMIT rowActivated(current.row());
            return;
        }
    }
    const QModelIndex before = currentIndex();
    MeasuredRowsView::keyPressEvent(event);
    // Arrow and page keys are left to the base class; comparing the current index before and after
    // shows whether they moved it, and only then is the focus mark turned on.
    if (currentIndex() != before) {
        m_keyboardFocus = true;
        m_focusedPart = -1;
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
        // A menu asked for by key opens at the centre of the current row, or at the viewport's top
        // left corner when that row has no valid rectangle.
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
    MeasuredRowsView::focusOutEvent(event);
    // The mark disappears because hasFocus is now false; m_keyboardFocus itself is kept for the
    // return.
    updateRow(currentIndex().row());
}

void PagedRowsView::followSurface()
{
    const QColor background = surfaceColorBehind(this);
    // Called on each show and on theme, palette and parent changes, so an unchanged colour must
    // not repaint the whole viewport.
    if (background == m_background)
        return;
    m_background = background;
    viewport()->update();
}

void PagedRowsView::showEvent(QShowEvent *event)
{
    // The list may have been put on another surface while hidden (or its ancestors with it).
    followSurface();
    MeasuredRowsView::showEvent(event);
}

void PagedRowsView::changeEvent(QEvent *event)
{
    // A theme change reaches a window's palette after the theme's signal: the window's colour
    // is known only once its palette has changed.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        followSurface();
    MeasuredRowsView::changeEvent(event);
}

void PagedRowsView::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class paints: two painters may not be
        // active on one viewport at a time.
        QPainter painter(viewport());
        painter.fillRect(event->rect(), m_background);
    }
    MeasuredRowsView::paintEvent(event);
}

void PagedRowsView::updateGeometries()
{
    MeasuredRowsView::updateGeometries();
    // Set after the base call, because Qt's item views compute their own step while updating
    // geometries and would overwrite it.
    verticalScrollBar()->setSingleStep(scrollStep);
}

} // namespace tavrik
