#include "core/design/lists/measured_rows_view.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QCursor>
#include <QElapsedTimer>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace tavrik {

namespace {
// How long one later batch of measuring may hold the event loop: a quarter of a frame.
constexpr qint64 measureBatchNs = 4'000'000;
// Rounds of measuring what is in view and laying out again. One is usual; the end of the list
// moves when the rows at the end turn out shorter or taller than estimated, showing others.
constexpr int measurePasses = 4;
} // namespace

MeasuredRowsView::MeasuredRowsView(QWidget *parent)
    : QListView(parent)
{
    // A new size is followed here (resizeEvent): Qt adjusting the list to it would lay every
    // row out a second time after each change of height.
    setResizeMode(QListView::Fixed);
    m_measureLater.setSingleShot(true);
    m_measureLater.setInterval(0);
    connect(&m_measureLater, &QTimer::timeout, this, &MeasuredRowsView::measureLaterBatch);
}

void MeasuredRowsView::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    // (PagedListModel neither moves rows nor changes its layout.)
    const auto changing = [this] { m_modelChanging = true; };
    const auto rowsChanging = [this](const QModelIndex &, int start, int) {
        keepHeldPlaceBefore(start);
        m_modelChanging = true;
    };
    const auto changed = [this] {
        m_modelChanging = false;
        m_layoutStale = true;
    };
    for (auto signal :
         {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(model, signal, this, rowsChanging);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, changed);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
}

void MeasuredRowsView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Qt lays a top-to-bottom list out again only when its height changes, and a tenth of a
    // second later; rows whose text wraps are measured again at a new width before the next
    // frame, which would otherwise draw them at that width inside their old heights.
    if (event->size().width() != event->oldSize().width())
        doItemsLayout();
    else if (event->size().height() != event->oldSize().height())
        measureAroundView(); // rows a taller view shows
}

void MeasuredRowsView::setRowMeasuring(RowMeasuring measuring)
{
    m_measuring = std::move(measuring);
    if (!measuresLazily())
        m_measureLater.stop();
}

void MeasuredRowsView::setRowTops(std::function<int(int row)> topOf)
{
    m_topOf = std::move(topOf);
    scheduleDelayedItemsLayout();
}

void MeasuredRowsView::holdPlace()
{
    if (!m_heldPlace)
        m_heldPlace = place();
}

void MeasuredRowsView::keepHeldPlaceBefore(int start)
{
    // Rows changed in place just before these come or go: the place held for those changes is
    // kept now while it still names the same row (one before the rows coming or going). What
    // follows keeps its position: rows that come or go above the view move what is under it.
    const std::optional<Place> held = std::exchange(m_heldPlace, std::nullopt);
    if (held && !held->atEnd && held->row >= 0 && held->row < start && !m_layoutStale &&
        !m_modelChanging && !m_layingOut) {
        layOutKeeping(*held);
        measureAroundView();
    }
}

int MeasuredRowsView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int MeasuredRowsView::topOf(int row) const
{
    return m_topOf ? m_topOf(row) : 0;
}

QRect MeasuredRowsView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn() || index.row() >= rowCount())
        return {};
    const int top = topOf(index.row());
    return {-horizontalOffset(), top - verticalOffset(), viewport()->width(),
            topOf(index.row() + 1) - top};
}

QModelIndex MeasuredRowsView::indexAt(const QPoint &point) const
{
    const int row = rowAtY(point.y());
    if (row < 0)
        return {};
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    return visualRect(index).contains(point) ? index : QModelIndex();
}

int MeasuredRowsView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int MeasuredRowsView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void MeasuredRowsView::updateGeometries()
{
    const int rows = rowCount();
    QScrollBar *bar = verticalScrollBar();
    if (geometry().isEmpty() || rows <= 0) {
        bar->setRange(0, 0);
    } else {
        bar->setSingleStep(topOf(1) - topOf(0));
        bar->setPageStep(viewport()->height());
        bar->setRange(0, std::max(0, topOf(rows) - viewport()->height()));
    }
    horizontalScrollBar()->setRange(0, 0);
    // (Editors laid over rows follow them.)
    QAbstractItemView::updateGeometries();
}

void MeasuredRowsView::paintEvent(QPaintEvent *event)
{
    // As Qt's list view draws its rows, those in the area only.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const QRect area = event->rect();
    const int rows = rowCount();
    for (int row = std::max(rowAtY(area.top()), 0); row < rows; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        if (option.rect.top() > area.bottom())
            break;
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = model()->flags(index).testFlag(Qt::ItemIsEnabled);
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && current == index)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

bool MeasuredRowsView::viewportEvent(QEvent *event)
{
    // The row under the mouse, as Qt's own views note it.
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hover = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

int MeasuredRowsView::availableRow(int row, int step) const
{
    const int rows = rowCount();
    for (; row >= 0 && row < rows; row += step)
        if (model()->flags(model()->index(row, modelColumn(), rootIndex())) & Qt::ItemIsEnabled)
            return row;
    return -1;
}

QModelIndex MeasuredRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    // Qt's list view's moves, top to bottom.
    const QModelIndex current = currentIndex();
    const auto indexOf = [this](int row) {
        return row < 0 ? QModelIndex() : model()->index(row, modelColumn(), rootIndex());
    };
    if (!current.isValid())
        return indexOf(availableRow(0, 1));
    const int row = current.row();
    const int top = topOf(row);
    const int bottom = topOf(row + 1) - 1;
    const int height = viewport()->height();
    switch (action) {
    case MoveUp:
    case MovePrevious: {
        const int previous = availableRow(row - 1, -1);
        return previous < 0 ? current : indexOf(previous);
    }
    case MoveDown:
    case MoveNext: {
        const int next = availableRow(row + 1, 1);
        return next < 0 ? current : indexOf(next);
    }
    case MovePageUp: {
        if (bottom - top + 1 >= height)
            return moveCursor(MoveUp, {});
        // The first row that shows with the current one at the bottom of the view.
        int target = std::max(rowAtY(bottom - height + 1 - verticalOffset()), 0);
        if (topOf(target) <= bottom - height)
            ++target;
        return indexOf(std::min(target, row));
    }
    case MovePageDown: {
        if (bottom - top + 1 >= height)
            return moveCursor(MoveDown, {});
        // The last row that shows with the current one at the top of the view.
        int target = rowAtY(top + height - 1 - verticalOffset());
        if (target >= 0 && topOf(target + 1) - 1 >= top + height)
            --target;
        return indexOf(std::max(target, row));
    }
    case MoveHome:
        return indexOf(0);
    case MoveEnd:
        return indexOf(rowCount() - 1);
    case MoveLeft:
    case MoveRight:
        return current;
    }
    return current;
}

bool MeasuredRowsView::canMeasure() const
{
    return measuresLazily() && !m_layingOut && !m_modelChanging;
}

void MeasuredRowsView::layOutPlainly()
{
    // The rows lie where the list says: laying them out is the scroll range and a repaint.
    const QScopedValueRollback layingOut(m_layingOut, true);
    QAbstractItemView::doItemsLayout();
    m_layoutStale = false;
}

void MeasuredRowsView::layOutKeeping(const Place &place)
{
    layOutPlainly();
    restorePlace(place);
}

void MeasuredRowsView::doItemsLayout()
{
    const std::optional<Place> held = std::exchange(m_heldPlace, std::nullopt);
    if (!canMeasure()) {
        layOutPlainly();
        return;
    }
    // A new width, text scale or a changed row: the place the user had before stays, the rows
    // around it measured anew. Rows that came or went leave the position as is.
    Place kept;
    if (!m_layoutStale)
        kept = held.value_or(place());
    layOutKeeping(kept);
    measureAroundView();
    if (isVisible() && m_measuring.nextUnmeasured(0) >= 0)
        m_measureLater.start();
}

int MeasuredRowsView::rowAtY(int y) const
{
    const int count = rowCount();
    if (count == 0 || !m_topOf)
        return -1;
    // Rows lie top to bottom in row order.
    const int contentY = y + verticalOffset();
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (topOf(middle) <= contentY)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

MeasuredRowsView::Place MeasuredRowsView::place() const
{
    Place place;
    const QScrollBar *bar = verticalScrollBar();
    place.atEnd = bar->maximum() > 0 && bar->value() >= bar->maximum();
    place.row = rowAtY(0);
    if (place.row >= 0)
        place.top = visualRect(model()->index(place.row, 0)).top();
    return place;
}

void MeasuredRowsView::restorePlace(const Place &place)
{
    const QScopedValueRollback keeping(m_keepingPlace, true);
    QScrollBar *bar = verticalScrollBar();
    if (place.atEnd) {
        bar->setValue(bar->maximum());
        return;
    }
    if (place.row < 0 || !model() || place.row >= model()->rowCount())
        return;
    const QRect rect = visualRect(model()->index(place.row, 0));
    if (rect.isValid())
        bar->setValue(bar->value() + rect.top() - place.top);
}

int MeasuredRowsView::itemHeight(int row) const
{
    return sizeHintForIndex(model()->index(row, 0)).height();
}

bool MeasuredRowsView::measureNear(int row, int above, int below)
{
    const int count = model()->rowCount();
    bool measured = false;
    const auto visit = [&](int r) {
        if (!m_measuring.isMeasured(r)) {
            m_measuring.measure(r);
            measured = true;
        }
        return itemHeight(r);
    };
    for (int r = row, filled = 0; r < count && filled < below; ++r)
        filled += visit(r);
    for (int r = row - 1, filled = 0; r >= 0 && filled < above; --r)
        filled += visit(r);
    return measured;
}

void MeasuredRowsView::measureAroundView()
{
    const int height = viewport()->height();
    if (!canMeasure() || height <= 0)
        return;
    for (int pass = 0; pass < measurePasses; ++pass) {
        const Place kept = place();
        const RowsInView drawn = rowsInView();
        // The rows in view (the top one starts kept.top above the viewport), a screen below
        // and a screen above.
        if (kept.row < 0 || !measureNear(kept.row, height, 2 * height - kept.top))
            return;
        layOutMeasured(kept, drawn);
    }
}

MeasuredRowsView::RowsInView MeasuredRowsView::rowsInView() const
{
    RowsInView rows;
    const int height = viewport()->height();
    const int count = rowCount();
    for (int row = std::max(rowAtY(0), 0); row < count; ++row) {
        const QRect rect = visualRect(model()->index(row, modelColumn(), rootIndex()));
        if (rect.top() >= height)
            break;
        rows.emplace_back(row, rect);
    }
    return rows;
}

void MeasuredRowsView::layOutMeasured(const Place &place, const RowsInView &drawn)
{
    if (m_layoutStale) {
        layOutKeeping(place); // the pixels shown are not of the rows laid out now
        return;
    }
    {
        const QScopedValueRollback layingOut(m_layingOut, true);
        updateGeometries();
    }
    restorePlace(place);
    // Rows measured out of view leave those in view where they were drawn, and their pixels
    // stay; a row that moved, came or went is drawn again where it was and where it is.
    const RowsInView now = rowsInView();
    QRegion changed;
    const auto rectIn = [](const RowsInView &rows, int row) {
        for (const auto &[r, rect] : rows)
            if (r == row)
                return rect;
        return QRect();
    };
    for (const auto &[row, rect] : drawn)
        if (rectIn(now, row) != rect)
            changed += rect;
    for (const auto &[row, rect] : now)
        if (rectIn(drawn, row) != rect)
            changed += rect;
    if (!changed.isEmpty())
        viewport()->update(changed & viewport()->rect());
}

void MeasuredRowsView::measureLaterBatch()
{
    if (!canMeasure() || !isVisible())
        return;
    const Place kept = place();
    const RowsInView drawn = rowsInView();
    QElapsedTimer clock;
    clock.start();
    bool measured = false;
    for (int row = m_measuring.nextUnmeasured(0); row >= 0;
         row = m_measuring.nextUnmeasured(row + 1)) {
        m_measuring.measure(row);
        measured = true;
        if (clock.nsecsElapsed() >= measureBatchNs)
            break;
    }
    if (measured) {
        layOutMeasured(kept, drawn);
        measureAroundView(); // the end may have moved
    }
    if (m_measuring.nextUnmeasured(0) >= 0)
        m_measureLater.start();
}

void MeasuredRowsView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (canMeasure() && index.isValid() && index.model() == model()) {
        // The rows around the target measured first, so that it lands where it was asked to
        // (the place read after any layout pending for rows that came or went).
        const Place kept = place();
        const int height = viewport()->height();
        if (measureNear(index.row(), height, height))
            layOutKeeping(kept);
    }
    QListView::scrollTo(index, hint);
}

void MeasuredRowsView::scrollContentsBy(int dx, int dy)
{
    // Not Qt's list view's scroll: it moves the content through the layout it builds itself,
    // which this view does not build, and so moved nothing and asked for no repaint. Rows then
    // stayed where they were drawn while the scroll bar and the pointer's row moved on.
    // The view moving itself lays the rows out again under the pixels shown: it repaints what
    // it moved where it lies now, and moving the pixels would carry them off their rows.
    if (!isMovingItself())
        viewport()->scroll(isRightToLeft() ? -dx : dx, dy);
    // Rows that come into view are measured before they are drawn; those whose place that
    // changes are drawn again where they lie.
    if (dy != 0 && !m_keepingPlace)
        measureAroundView();
    followPointer();
}

void MeasuredRowsView::followPointer()
{
    // The content moved under a still pointer: the row drawn under it is the one it is over.
    if (!viewport()->underMouse())
        return;
    pointerMovedByScroll(viewport()->mapFromGlobal(QCursor::pos()));
}

void MeasuredRowsView::pointerMovedByScroll(QPoint at)
{
    const QPersistentModelIndex under(indexAt(at));
    if (under == m_hover)
        return;
    // Both rows' pixels moved with the scroll: only where their look under the pointer differs
    // is drawn again, where they lie now.
    for (const QModelIndex &row : {QModelIndex(m_hover), QModelIndex(under)})
        if (row.isValid())
            viewport()->update(hoverLayer(row));
    m_hover = under;
}

void MeasuredRowsView::verticalScrollbarValueChanged(int value)
{
    // Qt follows the pointer here as well: it moves its own note of the row under the pointer
    // (with entered() and the status tip) and repaints the whole of the row left and of the row
    // reached, tall cards, more than the strip the scroll brings in. Its note is kept as Qt
    // keeps it (the pointer leaving repaints the row it names); its repaint is held back, for
    // the rows are drawn hovered from this view's own note, and followPointer has drawn again
    // what the move changed of them (hoverLayer). Rows a model fetches at the end are laid out
    // and drawn as Qt asks.
    QWidget *rows = viewport();
    const bool fetches =
        value == verticalScrollBar()->maximum() && model() && model()->canFetchMore(rootIndex());
    if (fetches || !rows->updatesEnabled()) {
        QListView::verticalScrollbarValueChanged(value);
        return;
    }
    rows->setAttribute(Qt::WA_UpdatesDisabled);
    QListView::verticalScrollbarValueChanged(value);
    rows->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void MeasuredRowsView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt's list view names the row by its place in its own layout, which this view does not
    // build: it named none, and a screen reader the list alone. Rows lie in row order.
    if (QAccessible::isActive() && current.isValid() && hasFocus())
        announce(QAccessible::Focus, current.row());
    QAbstractItemView::currentChanged(current, previous);
}

void MeasuredRowsView::selectionChanged(const QItemSelection &selected,
                                        const QItemSelection &deselected)
{
    // As for the current row: the rows named by their row, as Qt's list view names them.
    if (QAccessible::isActive()) {
        if (const QModelIndex first = selected.indexes().value(0); first.isValid())
            announce(QAccessible::SelectionAdd, first.row());
        if (const QModelIndex first = deselected.indexes().value(0); first.isValid())
            announce(QAccessible::SelectionRemove, first.row());
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void MeasuredRowsView::announce(QAccessible::Event kind, int row)
{
    QAccessibleEvent event(this, kind);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void MeasuredRowsView::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    if (measuresLazily() && m_measuring.nextUnmeasured(0) >= 0)
        m_measureLater.start();
}

} // namespace tavrik
