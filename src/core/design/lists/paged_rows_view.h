#pragma once

#include "core/design/lists/row_parts.h"

#include <QListView>
#include <QVariantAnimation>

#include <functional>

namespace tavrik {

class SwipeDrag;
struct RowPaintState;

// The scrolling item view of PagedListView: rows scroll by pixel with 16 px around them (the
// scroll bar runs in the right margin), hovering marks a row, pressing one plays the press
// (motionOf(100 ms)), and a click or Enter/Space on the current row activates it. The focus mark
// shows only on a row reached with the keyboard. A row's pressable parts (buttons drawn inside
// it) take the pointer before the row, and Tab moves among the parts of the current row,
// Enter/Space pressing the one reached. Rows may be swiped (a mouse drag from their
// start edge, SwipeDrag) and may have a context menu (right click, or the Menu key on the
// current row).
class PagedRowsView : public QListView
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

    // Where the pressable parts of a row lie, given the row's box (viewport coordinates).
    void setPartsSource(std::function<QList<RowPart>(int row, const QRect &box)> source)
    {
        m_partsSource = std::move(source);
    }
    RowPartsInput &parts() const { return *m_parts; }
    // The box a row is drawn in (its item rectangle without the margins and gaps).
    QRect boxOf(int row) const;
    // Fills the part looks of the row into a paint state.
    void applyPartLooks(int row, RowPaintState &state) const;
    // Draws one row again (a part's look or a row's own animation changed).
    void repaintRow(int row) { updateRow(row); }

Q_SIGNALS:
    void rowActivated(int row);
    void rowSwiped(int row);
    void rowMenuRequested(int row, QPoint globalPosition);
    void partActivated(int row, int part);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isItemRow(const QModelIndex &index) const;
    QList<RowPart> partsOf(int row) const;
    void announcePart();
    void animatePress(double to);
    void updateRow(int row);
    void dropSwipe();

    bool m_tappable = false;
    bool m_keyboardFocus = false;
    int m_pressedRow = -1;
    double m_press = 0.0;
    QVariantAnimation m_pressAnimation;
    SwipeDrag *m_swipe;
    std::function<bool(int row)> m_canSwipe;
    int m_swipeRow = -1;
    bool m_rowMenus = false;
    RowPartsInput *m_parts;
    std::function<QList<RowPart>(int row, const QRect &box)> m_partsSource;
};

} // namespace tavrik
