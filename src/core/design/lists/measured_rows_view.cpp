#include "core/design/lists/measured_rows_view.h"

#include <QElapsedTimer>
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
    m_measureLater.setSingleShot(true);
    m_measureLater.setInterval(0);
    connect(&m_measureLater, &QTimer::timeout, this, &MeasuredRowsView::measureLaterBatch);
}

void MeasuredRowsView::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    // (PagedListModel neither moves rows nor changes its layout.)
    const auto changing = [this] { m_modelChanging = true; };
    const auto changed = [this] {
        m_modelChanging = false;
        m_layoutStale = true;
    };
    for (auto signal :
         {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(model, signal, this, changing);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, changed);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
}

void MeasuredRowsView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Qt lays a top-to-bottom list out again only when its height changes; rows whose text
    // wraps must be measured again at a new width too.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
    else if (event->size().height() != event->oldSize().height())
        measureAroundView(); // rows a taller view shows
}

void MeasuredRowsView::setRowMeasuring(RowMeasuring measuring)
{
    m_measuring = std::move(measuring);
    if (!measuresLazily())
        m_measureLater.stop();
}

bool MeasuredRowsView::canMeasure() const
{
    return measuresLazily() && !m_layingOut && !m_modelChanging;
}

void MeasuredRowsView::layOutPlainly()
{
    const QScopedValueRollback layingOut(m_layingOut, true);
    QListView::doItemsLayout();
    m_layoutStale = false;
}

void MeasuredRowsView::layOutKeeping(const Place &place)
{
    layOutPlainly();
    restorePlace(place);
}

void MeasuredRowsView::doItemsLayout()
{
    if (!canMeasure()) {
        QListView::doItemsLayout();
        m_layoutStale = false;
        return;
    }
    // A new width, text scale or a changed row: the place the user had in the layout before
    // stays, the rows around it measured anew. Rows that came or went leave the position as is.
    Place kept;
    if (!m_layoutStale) {
        const QScopedValueRollback layingOut(m_layingOut, true);
        // The place is read from the layout the user saw: a layout still pending is this one,
        // and must not run first.
        QAbstractItemView::doItemsLayout();
        kept = place();
    }
    layOutKeeping(kept);
    measureAroundView();
    if (isVisible() && m_measuring.nextUnmeasured(0) >= 0)
        m_measureLater.start();
}

int MeasuredRowsView::rowAtY(int y) const
{
    const int count = model() ? model()->rowCount() : 0;
    if (count == 0 || !visualRect(model()->index(0, 0)).isValid())
        return -1;
    // Items lie top to bottom in row order.
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const QRect rect = visualRect(model()->index(middle, 0));
        if (rect.isValid() && rect.top() <= y)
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
        // The rows in view (the top one starts kept.top above the viewport), a screen below
        // and a screen above.
        if (kept.row < 0 || !measureNear(kept.row, height, 2 * height - kept.top))
            return;
        layOutKeeping(kept);
    }
}

void MeasuredRowsView::measureLaterBatch()
{
    if (!canMeasure() || !isVisible())
        return;
    const Place kept = place();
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
        layOutKeeping(kept);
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
    QListView::scrollContentsBy(dx, dy);
    // Rows that come into view are measured before they are drawn.
    if (dy != 0 && !m_keepingPlace)
        measureAroundView();
}

void MeasuredRowsView::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    if (measuresLazily() && m_measuring.nextUnmeasured(0) >= 0)
        m_measureLater.start();
}

} // namespace tavrik
