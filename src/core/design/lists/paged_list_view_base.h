#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/design/lists/row_heights.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QStackedLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class ListSkeleton;
class PagedListDelegate;
class PagedListModel;
class PagedRowsView;
class RefreshMark;
class WatchScope;

// Everything of PagedListView that does not depend on the row type: the four faces of a list's
// state (skeleton, error view, the caller's empty view, the rows), the refresh that F5 and the
// refresh action run in place of pull-to-refresh, the next page asked for whenever the user
// scrolls to within 400 px of the end, the footer while it loads, and the entrance of the first
// six rows.
class PagedListViewBase : public QWidget
{
    Q_OBJECT
public:
    enum class Face { loading, error, empty, rows };
    using Action = std::function<QCoro::Task<>()>;
    using EmptyBuilder = std::function<QWidget *()>;
    // What lies behind a swiped row: the icon at its start edge in the colour, read when
    // painting so that it follows the theme.
    struct SwipeLook
    {
        char32_t icon = 0;
        std::function<QColor()> color;
    };

    static constexpr int loadMoreDistance = 400;
    static constexpr int skeletonRows = 5;
    static constexpr int skeletonRowHeight = 88;
    static constexpr int enteringRows = 6;

    ~PagedListViewBase() override;

    Face face() const { return m_face; }
    // The view of the current face: the skeleton, error view, empty view or the item view.
    QWidget *currentView() const;
    PagedRowsView *rowsView() const { return m_rows; }
    PagedListModel *model() const { return m_model; }
    QAction *refreshAction() const { return m_refreshAction; }
    // Shown over the rows while they are read again.
    RefreshMark *refreshMark() const { return m_refreshMark; }

    // Runs the refresh action (what F5 does); one at a time.
    void refresh();
    bool isRefreshing() const { return m_refreshing; }

    // 0 … 1: how far row i has entered; 1 for every row past the first six.
    double entranceProgress(int row) const;
    bool isEntering() const;
    bool isFooterCycling() const { return m_footerCycle.state() == QAbstractAnimation::Running; }

protected:
    PagedListViewBase(Container &container, Action refresh, Action loadMore,
                      EmptyBuilder emptyBuilder, QWidget *parent);

    void showLoading();
    void showError(std::exception_ptr error);
    void showEmpty();
    // Shows the rows face; a list that was not on screen enters anew.
    bool showRows();
    // The rows anew, or items [first, first + removed) replaced by `inserted` new ones.
    void resetItems(int count);
    void replaceItems(int first, int removed, int inserted);
    void setFooter(bool loadingMore);
    // The rows shown are being read again: the quiet mark shows over them until the answer.
    void setRowsRefreshing(bool refreshing);
    // The rows changed since the last call are measured and placed now, before a frame can be
    // drawn: Qt would lay them out on a later turn of the event loop, after the next frame.
    void layOutChangedRows();
    // Whether the list held may page on now (more may follow, none is on its way, it is not
    // being read again). While it may, a shown end that is the loaded end asks for the next page.
    void setMayLoadMore(bool may);

    virtual std::optional<int> uniformRowHeight() const = 0;
    // Measures the row at that width: its painter's height, asked once until the row, the
    // width or the text scale changes, and only when the user comes near the row.
    virtual int rowHeight(int row, int width) const = 0;
    // Every row is measured again when next needed (the text scale changed).
    void forgetRowHeights();
    virtual void paintRow(QPainter &painter, const QRect &rect, int row,
                          const RowPaintState &state) const = 0;
    // Where the row drawn into rect in that state looks otherwise under the pointer
    // (ListRowPainter::hoverLayer).
    virtual QRect rowHoverLayer(int row, const QRect &rect, const RowPaintState &state) const = 0;
    virtual QString rowText(int row) const = 0;
    // The tool tip over the row drawn into box (ListRowPainter::toolTip); none by default.
    virtual QString rowToolTip(int row, const QRect &box) const;
    virtual void activateRow(int row) = 0;
    void setTappable(bool tappable);
    // Rows that canSwipeRow accepts can be swiped; a finished swipe runs swipeRow.
    void enableSwipe(SwipeLook look);
    virtual bool canSwipeRow(int row) const;
    virtual void swipeRow(int row);
    // A menu request on a row (right click, the Menu key) shows the entries fillRowMenu adds,
    // then the list's refresh.
    void enableRowMenus();
    virtual void fillRowMenu(QMenu &menu, int row);
    // Rows with pressable parts: rowParts tells them, a press runs pressPart.
    virtual QList<RowPart> rowParts(int row, const QRect &box) const;
    virtual void pressPart(int row, int part);
    void enableRowParts();
    // Whether the row is drawn with the selected look.
    virtual bool isRowSelected(int row) const;
    // Rows of one height let the view skip measuring them.
    void setUniformRows(bool uniform);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Deletes the item view while the typed list still exists: until it is gone (hiding, losing
    // the focus) it asks the list about its rows.
    void releaseRows();

private:
    friend class PagedListDelegate;

    void render();
    void setFace(Face face, QWidget *view);
    void replaceView(QWidget *&slot, QWidget *view);
    void startEntrance();
    void onScrolled();
    void followLoadedEnd();
    void askAtLoadedEnd();
    void followFooter();
    void paintFooter(QPainter &painter, const QRect &rect) const;
    void paintSwipeBackground(QPainter &painter, const QRect &box, int row) const;
    // Where a row starts in the item view's content (the row count: where the rows end).
    int rowTop(int row) const;
    // A row's height at that width for the layout: measured, or the estimate.
    int layoutRowHeight(int row, int width) const;
    void followWidth(int width) const;
    bool isRowMeasured(int row) const;
    void measureRow(int row);
    void showRowMenu(int row, QPoint globalPosition);
    QCoro::Task<> runRefresh();

    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_l10n;
    Action m_refresh;
    Action m_loadMore;
    EmptyBuilder m_emptyBuilder;
    QStackedLayout *m_pages;
    QWidget *m_loadingPage;
    ListSkeleton *m_skeleton;
    QWidget *m_errorView = nullptr;
    QWidget *m_emptyView = nullptr;
    PagedRowsView *m_rows;
    PagedListModel *m_model;
    PagedListDelegate *m_delegate;
    QAction *m_refreshAction;
    RefreshMark *m_refreshMark;
    SwipeLook m_swipeLook;
    Face m_face = Face::loading;
    std::exception_ptr m_shownError;
    bool m_refreshing = false;
    bool m_settingRows = false;
    bool m_mayLoadMore = false;
    bool m_endAskQueued = false;
    bool m_rowsChanged = false; // since the last layOutChangedRows
    mutable RowHeights m_heights{skeletonRowHeight};
    mutable int m_heightsWidth = -1; // the width they were measured at; -1: none
    QVariantAnimation m_footerCycle;
    QVariantAnimation m_entrance; // milliseconds since the rows appeared
    int m_entranceMs = -1;        // -1: no entrance running
};

} // namespace tavrik
