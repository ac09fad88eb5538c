/*
 * Shows a paged list as one page of a stack: skeleton, error, empty view or rows, and drives the
 * parts of it that need no row type. A typed subclass picks the face and then reports row changes
 * through resetItems, replaceItems and setFooter, followed by layOutChangedRows, which lays them
 * out and queues a look at whether the end is already in view. The item view and its delegate call
 * back for row tops, heights and painting, answered from one cache of heights that is valid for a
 * single width. The next page is asked for from two sides, by scrolling near the end and by that
 * queued look. The subclass must call releaseRows in its destructor, as the item view's callbacks
 * reach methods the subclass implements.
 */
#include "core/design/lists/paged_list_view_base.h"

#include "core/design/controls/refresh_mark.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/paged_list_delegate.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/motion/still_arrival.h"
#include "core/design/motion/swipe_action_background.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"

#include <QAction>
#include <QApplication>
#include <QEasingCurve>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr double dotDiameter = 4.0;
constexpr double dotGap = 4.0;

} // namespace

// The callbacks set here lead to virtual methods of the typed list, some of them pure, so none may
// run before this constructor has returned.
PagedListViewBase::PagedListViewBase(Container &container, Action refresh, Action loadMore,
                                     EmptyBuilder emptyBuilder, QWidget *parent)
    : QWidget(parent)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_refresh(std::move(refresh))
    , m_loadMore(std::move(loadMore))
    , m_emptyBuilder(std::move(emptyBuilder))
    , m_pages(new QStackedLayout(this))
    , m_loadingPage(new QWidget)
    , m_skeleton(new ListSkeleton(skeletonRows, skeletonRowHeight))
    , m_rows(new PagedRowsView)
    , m_model(new PagedListModel([this](int row) { return rowText(row); }, this))
    , m_delegate(new PagedListDelegate(*this, *m_rows))
    , m_refreshAction(new QAction(this))
    , m_refreshMark(new RefreshMark(QString(), this))
{
    // A list fills the height it is given (ReadableWidth gives other children only their own).
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch takes the spare height, so the skeleton keeps to the top of the page.
    auto *loading = new QVBoxLayout(m_loadingPage);
    loading->setContentsMargins(0, 0, 0, 0);
    loading->addWidget(m_skeleton);
    loading->addStretch();
    m_pages->addWidget(m_loadingPage);
    m_rows->setModel(m_model);
    m_rows->setItemDelegate(m_delegate);
    m_rows->setRowTops([this](int row) { return rowTop(row); });
    m_pages->addWidget(m_rows);
    m_pages->setCurrentWidget(m_loadingPage);

    connect(m_rows, &PagedRowsView::rowActivated, this, [this](int row) { activateRow(row); });
    connect(m_rows, &PagedRowsView::rowSwiped, this, [this](int row) { swipeRow(row); });
    connect(m_rows, &PagedRowsView::rowMenuRequested, this, &PagedListViewBase::showRowMenu);
    connect(m_rows, &PagedRowsView::partPressed, this,
            [this](int row, int part) { pressPart(row, part); });
    connect(m_rows->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PagedListViewBase::onScrolled);
    // More rows, fewer, or a taller window move where the shown end is.
    connect(m_rows->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &PagedListViewBase::followLoadedEnd);
    // The place is held first, while the known heights still match what is on screen; laying out
    // afterwards measures with the new scale.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, m_rows, [this] {
        // Row heights follow the text scale.
        m_rows->holdPlace();
        forgetRowHeights();
        m_rows->doItemsLayout();
    });

    m_refreshAction->setShortcut(QKeySequence::Refresh);
    // The shortcut answers while the focus is in this list or a child of it, so two lists in one
    // window do not compete for the key.
    m_refreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_refreshAction, &QAction::triggered, this, &PagedListViewBase::refresh);
    addAction(m_refreshAction);
    // A right click that no child handles offers the refresh too, so it can be reached on the
    // faces without rows.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // The footer's dots pulse as AppBusyIndicator's do, drawn by the delegate in the footer row.
    m_footerCycle.setStartValue(0.0);
    m_footerCycle.setEndValue(1.0);
    m_footerCycle.setDuration(static_cast<int>(tokens::busyCycle.count()));
    // The cycle has no end of its own; followFooter has to stop it.
    m_footerCycle.setLoopCount(-1);
    connect(&m_footerCycle, &QVariantAnimation::valueChanged, m_rows, [this] {
        // The footer is the row just after the last item, so its index is the item count; without
        // a footer there is no such row to repaint.
        if (m_model->hasFooter())
            m_rows->viewport()->update(m_rows->visualRect(m_model->index(m_model->itemCount())));
    });
    connect(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged, this,
            &PagedListViewBase::followFooter);

    m_entrance.setStartValue(0);
    connect(&m_entrance, &QVariantAnimation::valueChanged, m_rows, [this](const QVariant &v) {
        m_entranceMs = v.toInt();
        m_rows->viewport()->update();
    });
    // Back to -1, entranceProgress answers 1 for each row and isEntering turns false.
    connect(&m_entrance, &QVariantAnimation::finished, m_rows, [this] {
        m_entranceMs = -1;
        m_rows->viewport()->update();
    });
    // Reads the texts for the first time; showError dereferences m_l10n, so this must come before
    // any state is shown.
    m_scope->render();
}

PagedListViewBase::~PagedListViewBase() = default;

// The animations stop before the view goes, as their handlers repaint it. The pointer is cleared
// because a queued askAtLoadedEnd tests it.
void PagedListViewBase::releaseRows()
{
    m_entrance.stop();
    m_footerCycle.stop();
    delete m_rows;
    m_rows = nullptr;
}

void PagedListViewBase::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_refreshAction->setText(m_l10n->listRefresh());
    m_refreshMark->setAccessibleName(m_l10n->listRefreshing());
    if (m_face == Face::error) {
        // The error's title is in the interface language.
        const std::exception_ptr error = m_shownError;
        // showError returns early for the error it already shows; clearing the stored one makes it
        // build the view again in the new language.
        m_shownError = nullptr;
        showError(error);
    }
}

QWidget *PagedListViewBase::currentView() const
{
    switch (m_face) {
    case Face::loading:
        return m_skeleton;
    case Face::error:
        return m_errorView;
    case Face::empty:
        return m_emptyView;
    case Face::rows:
        return m_rows;
    }
    return nullptr;
}

// Puts a new view, or none, into a slot and the stack. Removing a widget from a layout leaves it a
// visible child of the list, hence the hide. Deletion waits for the event loop because the change
// may have been started by a button inside that very view.
void PagedListViewBase::replaceView(QWidget *&slot, QWidget *view)
{
    if (slot) {
        m_pages->removeWidget(slot);
        slot->hide();
        slot->deleteLater();
    }
    slot = view;
    if (slot)
        m_pages->addWidget(slot);
}

// Makes view the current page, which must already be in the stack. m_face keeps the old face until
// the leaving view has been dealt with, since currentView and the test for leaving the rows read
// it.
void PagedListViewBase::setFace(Face face, QWidget *view)
{
    // A button of the face going away ("Clear filter", "Refresh") had the focus: Qt would pass it
    // on to the next control of the window, out of the screen. It stays with the list instead,
    // on its rows once they show.
    QWidget *leaving = currentView();
    if (QWidget *focused = QApplication::focusWidget();
        leaving && leaving != view && focused && leaving->isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    // Error and empty views live only as long as their face; the skeleton and the item view stay
    // in the stack and are reused.
    if (face != Face::error)
        replaceView(m_errorView, nullptr);
    if (face != Face::empty)
        replaceView(m_emptyView, nullptr);
    if (face != Face::rows && m_face == Face::rows) {
        // Rows that come back later enter anew, from the top.
        m_settingRows = true;
        m_heights.reset(0);
        m_model->resetRows(0, false);
        // A hidden view lays out later: its old position must not come back as a scroll.
        m_rows->verticalScrollBar()->setValue(0);
        m_settingRows = false;
        // Stopping an animation part way does not emit finished, so the entrance is marked as over
        // by hand.
        m_entrance.stop();
        m_entranceMs = -1;
    }
    m_face = face;
    m_pages->setCurrentWidget(view);
    if (face == Face::rows && QApplication::focusWidget() == this)
        m_rows->setFocus(Qt::OtherFocusReason);
}

void PagedListViewBase::showLoading()
{
    if (m_face != Face::loading)
        setFace(Face::loading, m_loadingPage);
}

void PagedListViewBase::showError(std::exception_ptr error)
{
    // The same exception object keeps its view; a new one, even with an equal message, gets a new
    // view.
    if (m_face == Face::error && error == m_shownError)
        return;
    m_shownError = error;
    QPointer<PagedListViewBase> self(this);
    // The button's callback holds a guarded pointer, so a press does nothing once the list is
    // gone.
    auto *view = new ErrorView(*m_l10n, error, [self] {
        if (self)
            self->refresh();
    });
    replaceView(m_errorView, view);
    setFace(Face::error, view);
}

void PagedListViewBase::showEmpty()
{
    // The builder runs once each time the empty face comes up; further empty states keep the view
    // it made.
    if (m_face == Face::empty)
        return;
    QWidget *view = m_emptyBuilder ? m_emptyBuilder() : new QWidget;
    replaceView(m_emptyView, view);
    setFace(Face::empty, view);
}

// Returns true when the rows were not the current face. Their model was emptied on leaving, so the
// caller then has to fill it with resetItems; on false it can replace just the rows that differ.
bool PagedListViewBase::showRows()
{
    if (m_face == Face::rows)
        return false;
    setFace(Face::rows, m_rows);
    startEntrance();
    return true;
}

void PagedListViewBase::resetItems(int count)
{
    m_settingRows = true;
    // The caller already holds the new rows, and the heights take the new count before the model
    // announces it, because the view may ask for tops and texts in answer to the model's signals.
    m_heights.reset(count);
    m_model->resetRows(count, false);
    m_settingRows = false;
    m_rowsChanged = true;
}

// An appended page is (20, 0, 20) for a list growing from 20 to 40 rows; a change of row 7 alone
// is (7, 1, 1). Heights outside the range stay measured.
void PagedListViewBase::replaceItems(int first, int removed, int inserted)
{
    m_settingRows = true;
    // Rows changed in place keep the user's place (those that come or go move what follows).
    if (removed > 0 || inserted > 0)
        m_rows->holdPlace();
    m_heights.replace(first, removed, inserted);
    m_model->replaceRows(first, removed, inserted);
    m_settingRows = false;
    m_rowsChanged = true;
}

void PagedListViewBase::setFooter(bool loadingMore)
{
    if (loadingMore == m_model->hasFooter())
        return;
    m_settingRows = true;
    m_model->setFooter(loadingMore);
    m_settingRows = false;
    m_rowsChanged = true;
    followFooter();
}

void PagedListViewBase::setRowsRefreshing(bool refreshing)
{
    // The face must be settled before this call: on any other face the mark stays off.
    m_refreshMark->setRefreshing(refreshing && m_face == Face::rows);
}

// Called after both the rows and the footer have been set, so the two changes share one layout.
void PagedListViewBase::layOutChangedRows()
{
    // A list out of sight is laid out as it shows.
    if (std::exchange(m_rowsChanged, false) && m_rows->isVisible())
        m_rows->doItemsLayout();
    followLoadedEnd();
}

// askAtLoadedEnd obeys this, but onScrolled does not look at it, so the load action must cope with
// being called while a page is on its way.
void PagedListViewBase::setMayLoadMore(bool may)
{
    m_mayLoadMore = may;
}

// Several calls in one turn, such as a layout changing the scroll range and then
// layOutChangedRows, queue a single look.
void PagedListViewBase::followLoadedEnd()
{
    // Asked once the rows have settled: after the layout of this turn, and outside the state's
    // notification that brought them.
    if (std::exchange(m_endAskQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before asking, so that a change the request itself brings can queue the next
            // look.
            m_endAskQueued = false;
            askAtLoadedEnd();
        },
        Qt::QueuedConnection);
}

void PagedListViewBase::askAtLoadedEnd()
{
    // The user cannot scroll past an end the list already shows (a refresh, a filter or a
    // removed row brought it there, or the window grew): no scroll would ever ask for the rest.
    if (!m_mayLoadMore || m_face != Face::rows || !m_loadMore || !m_rows || !m_rows->isVisible())
        return;
    const QScrollBar *bar = m_rows->verticalScrollBar();
    // With a maximum of 1000 this holds from position 600 on. Rows that fit the window have a
    // maximum of 0, and 0 >= -400 holds as well, so a short list goes on asking as long as more
    // may follow.
    if (bar->value() >= bar->maximum() - loadMoreDistance)
        runUnawaited(m_loadMore);
}

void PagedListViewBase::followFooter()
{
    // The probe duration is passed through motionOf just to learn whether anything may move; a
    // result of zero leaves the dots still.
    const bool cycling =
        m_model->hasFooter() && isVisible() && motionOf(tokens::busyMotionProbe).count() > 0;
    if (!cycling)
        m_footerCycle.stop();
    else if (m_footerCycle.state() != QAbstractAnimation::Running)
        m_footerCycle.start();
}

void PagedListViewBase::paintFooter(QPainter &painter, const QRect &rect) const
{
    const bool cycling = m_footerCycle.state() == QAbstractAnimation::Running;
    const double t = m_footerCycle.currentValue().toDouble();
    const QColor colour = ThemeHost::current().colors().onSurfaceVariant;
    // 3 * 4 + 2 * 4 = 20, so the first dot starts 10 left of the centre and the others 8 and 16
    // after it. Dots that do not cycle are drawn at full opacity.
    const double rowWidth = 3 * dotDiameter + 2 * dotGap;
    const QPointF origin(rect.center().x() - rowWidth / 2.0, rect.center().y() - dotDiameter / 2.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(color::withOpacity(colour, cycling ? motion::busyDotOpacity(t, i) : 1.0));
        painter.drawEllipse(
            QRectF(origin.x() + i * (dotDiameter + dotGap), origin.y(), dotDiameter, dotDiameter));
    }
    painter.restore();
}

void PagedListViewBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followFooter();
    // A look at the end made while the list was hidden gave up, so it is made again here.
    followLoadedEnd();
}

void PagedListViewBase::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The list already counts as not visible here, so this stops a running cycle.
    followFooter();
}

void PagedListViewBase::setTappable(bool tappable)
{
    m_rows->setTappable(tappable);
}

void PagedListViewBase::enableSwipe(SwipeLook look)
{
    m_swipeLook = std::move(look);
    m_rows->setSwipeable([this](int row) { return canSwipeRow(row); });
}

bool PagedListViewBase::canSwipeRow(int) const
{
    return false;
}

void PagedListViewBase::swipeRow(int) {}

void PagedListViewBase::paintSwipeBackground(QPainter &painter, const QRect &box, int row) const
{
    const QColor colour = m_swipeLook.color ? m_swipeLook.color() : QColor();
    SwipeActionBackground::paint(painter, QRectF(box), m_swipeLook.icon, colour,
                                 m_rows->swipeProgress(row), m_rows->layoutDirection());
}

void PagedListViewBase::enableRowMenus()
{
    m_rows->setRowMenus(true);
}

void PagedListViewBase::fillRowMenu(QMenu &, int) {}

void PagedListViewBase::showRowMenu(int row, QPoint globalPosition)
{
    // Not exec(): the menu must not hold a nested event loop over the list's own updates.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pagedListRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillRowMenu(*menu, row);
    if (!menu->isEmpty())
        menu->addSeparator();
    // The action belongs to the list and not to the menu, so it outlives the menu that deletes
    // itself on closing.
    menu->addAction(m_refreshAction);
    menu->popup(globalPosition);
}

QList<RowPart> PagedListViewBase::rowParts(int, const QRect &) const
{
    return {};
}

void PagedListViewBase::pressPart(int, int) {}

void PagedListViewBase::enableRowParts()
{
    m_rows->setRowParts([this](int row, const QRect &box) { return rowParts(row, box); });
}

QString PagedListViewBase::rowToolTip(int, const QRect &) const
{
    return {};
}

bool PagedListViewBase::isRowSelected(int) const
{
    return false;
}

// Either the view takes one height for all rows and the measuring callbacks are removed, or it
// gets three: is this row measured, measure it, and which is the next to measure, with -1 when no
// item is left.
void PagedListViewBase::setUniformRows(bool uniform)
{
    m_rows->setUniformItemSizes(uniform);
    if (uniform) {
        m_rows->setRowMeasuring({});
        return;
    }
    m_rows->setRowMeasuring({[this](int row) { return isRowMeasured(row); },
                             [this](int row) { measureRow(row); },
                             [this](int from) {
                                 const int row = m_heights.nextUnmeasured(from);
                                 return row < m_model->itemCount() ? row : -1;
                             }});
}

void PagedListViewBase::forgetRowHeights()
{
    m_heights.forget();
}

// Heights hold for one width: going from 600 to 580 drops them all, the same width again drops
// nothing. The cache is mutable because the layout's const questions come through here.
void PagedListViewBase::followWidth(int width) const
{
    if (width != m_heightsWidth) {
        m_heights.forget();
        m_heightsWidth = width;
    }
}

// With 10 items, row 3 starts after three heights and three gaps, row 10 is where the items end
// and a footer would start, and row 11 adds the footer's height. With one height of 72, row 3
// starts at 216 plus three gaps, without using the cache.
int PagedListViewBase::rowTop(int row) const
{
    // Each item row holds its box and the gap; the footer follows the last item.
    const int items = m_model->itemCount();
    const int itemRows = std::clamp(row, 0, items);
    int top = itemRows * PagedRowsView::rowGap;
    const std::optional<int> uniform =
        m_rows->uniformItemSizes() ? uniformRowHeight() : std::nullopt;
    top += uniform ? itemRows * *uniform : m_heights.top(itemRows);
    if (row > items)
        top += PagedListDelegate::footerHeight;
    return top;
}

// Does not call the painter: a row not yet measured answers with an estimate, which keeps laying
// out a long list cheap.
int PagedListViewBase::layoutRowHeight(int row, int width) const
{
    followWidth(width);
    return m_heights.heightOf(row);
}

bool PagedListViewBase::isRowMeasured(int row) const
{
    // The footer has a height of its own.
    if (row >= m_model->itemCount())
        return true;
    followWidth(m_delegate->boxWidth());
    return m_heights.isMeasured(row);
}

void PagedListViewBase::measureRow(int row)
{
    if (isRowMeasured(row))
        return;
    // isRowMeasured has just brought m_heightsWidth up to the delegate's present box width, so the
    // row is measured at the width it will be drawn with.
    m_heights.setMeasured(row, rowHeight(row, m_heightsWidth));
}

void PagedListViewBase::startEntrance()
{
    m_entrance.stop();
    m_entranceMs = -1;
    const auto duration = motionOf(tokens::entranceDuration);
    // With motion off or a still arrival the value stays -1 and the rows are drawn in place from
    // the first frame.
    if (duration.count() == 0 || StillArrival::holds(this))
        return;
    // The run lasts until the last entering row is done: its delay plus one duration. The value
    // runs evenly from 0 to that total, so it is the elapsed time in milliseconds.
    const auto total = motion::entranceDelay(enteringRows - 1) + duration;
    m_entrance.setDuration(static_cast<int>(total.count()));
    m_entrance.setEndValue(static_cast<int>(total.count()));
    // Set before the start, so that a paint before the first tick finds the rows not yet entered
    // instead of fully shown.
    m_entranceMs = 0;
    m_entrance.start();
}

double PagedListViewBase::entranceProgress(int row) const
{
    if (m_entranceMs < 0 || row >= enteringRows)
        return 1.0;
    const auto duration = motionOf(tokens::entranceDuration);
    // Motion can be turned off during a run; this also keeps the division below from dividing by
    // zero.
    if (duration.count() == 0)
        return 1.0;
    // If a row's delay were 100 ms and the duration 200 ms, at 150 ms t is 0.25 and the curve
    // gives about 0.58. Before its delay a row stays at 0, after its end at 1.
    const double t =
        (m_entranceMs - motion::entranceDelay(row).count()) / static_cast<double>(duration.count());
    static const QEasingCurve curve(QEasingCurve::OutCubic);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

bool PagedListViewBase::isEntering() const
{
    return m_entranceMs >= 0;
}

void PagedListViewBase::onScrolled()
{
    // Only the user's scrolling asks for more: not a position the model's changes or the view's
    // layout moved. The position is read as it is now: rows measured on the way may have moved
    // the end.
    if (m_settingRows || m_rows->isMovingItself() || m_face != Face::rows || !m_loadMore)
        return;
    const QScrollBar *bar = m_rows->verticalScrollBar();
    if (bar->value() >= bar->maximum() - loadMoreDistance)
        runUnawaited(m_loadMore);
}

void PagedListViewBase::refresh()
{
    if (!m_refresh || m_refreshing)
        return;
    runRefresh();
}

// Nothing awaits this task, so a failure has to be caught here. The list may be destroyed while
// the refresh is suspended; after the wait its members are touched through the guarded pointer
// alone.
QCoro::Task<> PagedListViewBase::runRefresh()
{
    QPointer<PagedListViewBase> self(this);
    m_refreshing = true;
    try {
        co_await m_refresh();
    } catch (...) {
        // The refreshed state shows its own failure.
    }
    if (self)
        self->m_refreshing = false;
}

} // namespace tavrik
