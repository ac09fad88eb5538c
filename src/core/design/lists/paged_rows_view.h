#pragma once

#include "core/design/controls/press_guard.h"
#include "core/design/lists/list_row_painter.h"
#include "core/design/lists/measured_rows_view.h"

#include <QVariantAnimation>

#include <algorithm>
#include <functional>

namespace tavrik {

class SwipeDrag;

// The scrolling item view of PagedListView: rows scroll by pixel with 16 px around them (the
// scroll bar runs in the right margin), hovering marks a row, pressing one plays the press
// (motionOf(100 ms)), and a click or Enter/Space on the current row activates it. The focus mark
// shows only on a row reached with the keyboard. Rows may be swiped (a mouse drag from their
// start edge, SwipeDrag) and may have a context menu (right click, or the Menu key on the
// current row). Rows may have pressable parts (RowPart): a click on one presses it and never
// activates its row; Tab steps from the current row through its parts before leaving the list,
// and Enter or Space presses the part reached. Rows are measured as MeasuredRowsView says.
// The viewport fills its background in the colour of the surface the list stands on
// (surfaceColorBehind): an opaque viewport is scrolled by moving its pixels, so that a scroll
// paints only the rows that come into view, not the whole list and what lies behind it.
class PagedRowsView : public MeasuredRowsView
{
    Q_OBJECT
public:
    // The rows' outer margins not carried by the rows themselves: each row holds half of the
    // 12 px gap above and below its box.
    static constexpr int rowGap = 12;
    static constexpr int sideMargin = 16;
    static constexpr int endMargin = 16 - rowGap / 2;

    explicit PagedRowsView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    void setTappable(bool tappable);
    bool isTappable() const { return m_tappable; }
    // 0 … 1: how far the row's press has come.
    double pressAmount(int row) const;
    bool showsKeyboardFocus(int row) const;

    // Rows for which the test holds can be swiped; none when it is empty.
    void setSwipeable(std::function<bool(int row)> canSwipe);
    SwipeDrag &swipeDrag() const { return *m_swipe; }
    // The row being swiped or springing back; -1 when none.
    int swipedRow() const { return m_swipeRow; }
    // The horizontal shift and the background strength (0 … 1) of a row; 0 when it is at rest.
    double swipeTranslation(int row) const;
    double swipeProgress(int row) const;
    // Whether a menu request on an item row is reported (rowMenuRequested) instead of being
    // left to the parent's menu.
    void setRowMenus(bool rowMenus) { m_rowMenus = rowMenus; }

    // The pressable parts of a row drawn into its box; none when it is empty.
    using PartsOf = std::function<QList<RowPart>(int row, const QRect &box)>;
    void setRowParts(PartsOf partsOf) { m_partsOf = std::move(partsOf); }
    // The box a row is drawn into, in the viewport's coordinates: its item rectangle without the
    // list's margins and its half of the gaps, as wide as the rows are measured (boxWidth).
    QRect boxOf(const QRect &itemRect) const;
    // The width of a row's box: the view's less its side margins. Measured on the view, not its
    // viewport: the scroll bar stands in the right margin, so a scroll bar that comes or goes
    // changes no row's width or height, and a row is drawn at the width it was measured at.
    int boxWidth() const { return std::max(0, width() - 2 * sideMargin); }
    // The part of that row reached with Tab, under the mouse, or held down; -1 when none.
    int focusedPart(int row) const;
    int hoveredPart(int row) const;
    int pressedPart(int row) const;
    // Draws one row again (a row's own animation changed).
    void repaintRow(int row) { updateRow(row); }
    // Makes that row current because the rows changed under it (the current record moved in a
    // list read again), not by the user: the list stays where it is.
    void followCurrent(int row);
    // The colour the viewport's background is filled with.
    QColor background() const { return m_background; }

Q_SIGNALS:
    void rowActivated(int row);
    void rowSwiped(int row);
    void rowMenuRequested(int row, QPoint globalPosition);
    void partPressed(int row, int part);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent *event) override;
    void updateGeometries() override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void pointerMovedByScroll(QPoint at) override;
    // The list's delegate tells where its rows show the pointer (PagedListDelegate::hoverLayer).
    QRect hoverLayer(const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Takes the colour of the surface the list stands on now.
    void followSurface();
    bool isItemRow(const QModelIndex &index) const;
    void animatePress(double to);
    void updateRow(int row);
    void dropSwipe();
    QList<RowPart> partsOf(int row) const;
    // The enabled part under the point as {row, part}; {-1, -1} when none.
    std::pair<int, int> partAt(QPoint point) const;
    bool isEnabledPart(std::pair<int, int> part) const;
    void setHoveredPart(std::pair<int, int> part);
    void focusPart(int part);

    bool m_tappable = false;
    bool m_keyboardFocus = false;
    int m_pressedRow = -1;
    double m_press = 0.0;
    QVariantAnimation m_pressAnimation;
    SwipeDrag *m_swipe;
    std::function<bool(int row)> m_canSwipe;
    int m_swipeRow = -1;
    bool m_rowMenus = false;
    PartsOf m_partsOf;
    int m_focusedPart = -1; // of the current row
    bool m_currentMovedByModel = false;
    std::pair<int, int> m_hoveredPart{-1, -1};
    std::pair<int, int> m_pressedPart{-1, -1};
    // The second press of a double click on a part, or Enter pressed twice, is part of the first.
    PartPresses<std::pair<int, int>> m_partPresses;
    QColor m_background;
};

} // namespace tavrik
