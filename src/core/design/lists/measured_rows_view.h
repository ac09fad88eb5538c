#pragma once

#include <QAccessible>
#include <QListView>
#include <QPersistentModelIndex>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tavrik {

// The list view PagedRowsView is built on: it lays its rows out itself, measures them lazily and
// keeps the user's place. Where each row starts is asked of the list (setRowTops) whenever it is
// needed, and the list keeps it as it goes: a change of the rows or of their heights costs what
// changed, never a walk over every row held, as Qt's own layout of a list would (it asks every
// row's size on each change). Qt's list view is kept for its keyboard, accessibility and
// editor handling, which go through the positions given here.
// Rows measured one by one (setRowMeasuring) are measured lazily: those in the view and a screen
// above and below it before they are drawn, the others a few at a time on later turns of the
// event loop; until then they count at the list's estimate. The user's place, the top row in view
// and how far it is scrolled past (or the end, when the list is scrolled to its end), stays where
// it is when measured heights replace estimates.
class MeasuredRowsView : public QListView
{
    Q_OBJECT
public:
    explicit MeasuredRowsView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // How the view measures rows lazily; without it (rows of one height) every row is asked its
    // size at each layout.
    struct RowMeasuring
    {
        std::function<bool(int row)> isMeasured;
        std::function<void(int row)> measure;
        // The first row at or after `from` not measured yet; -1 when there is none.
        std::function<int(int from)> nextUnmeasured;
    };
    void setRowMeasuring(RowMeasuring measuring);
    // Where row `row` starts in the list's content, top to bottom; for the row count, where the
    // last row ends. Rows lie one under another, as wide as the viewport.
    void setRowTops(std::function<int(int row)> topOf);
    // The rows' heights are about to change all at once (a new text scale): the place the user
    // has now is the one kept when the rows are laid out next.
    void holdPlace();
    bool measuresLazily() const { return static_cast<bool>(m_measuring.measure); }
    // Whether the view itself is moving the scroll position (laying the rows out, or keeping the
    // user's place while measured heights replace estimates) rather than the user.
    bool isMovingItself() const { return m_layingOut || m_keepingPlace; }
    // Whether rows remain that are to be measured on a later turn of the event loop.
    bool isMeasuringLater() const { return m_measureLater.isActive(); }

    void doItemsLayout() override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void updateGeometries() override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A scroll moved the rows under a pointer that stayed: `at` is where it is in the viewport.
    virtual void pointerMovedByScroll(QPoint at);
    // Where the row looks otherwise drawn hovered than not, in the viewport: what a scroll that
    // moves the pointer onto another row repaints of the row left and the row reached. Here the
    // whole row, as Qt's views repaint it.
    virtual QRect hoverLayer(const QModelIndex &index) const { return visualRect(index); }
    void verticalScrollbarValueChanged(int value) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    // The user's place: the top row in view and its top in the viewport (0 or above), or the end.
    struct Place
    {
        int row = -1;
        int top = 0;
        bool atEnd = false;
    };
    Place place() const;
    void restorePlace(const Place &place);
    // The last row whose item starts at or above y in the viewport; -1 when nothing is laid out.
    int rowAtY(int y) const;
    int itemHeight(int row) const;
    int topOf(int row) const;
    void keepHeldPlaceBefore(int start);
    int rowCount() const;
    // The nearest row at or past `row` in that direction (+1, -1) that can be current; -1: none.
    int availableRow(int row, int step) const;
    // Measures the rows from `row` down until they fill `below` pixels and those before it up
    // until they fill `above`; true when any was measured now.
    bool measureNear(int row, int above, int below);
    // Measures what is in and near the view and lays the rows out again where needed.
    void measureAroundView();
    void followPointer();
    // Tells assistive technology what happened to a row.
    void announce(QAccessible::Event kind, int row);
    void measureLaterBatch();
    bool canMeasure() const;
    void layOutKeeping(const Place &place);
    void layOutPlainly();
    // Where each row in the viewport lies now, in its coordinates: {row, rectangle}.
    using RowsInView = std::vector<std::pair<int, QRect>>;
    RowsInView rowsInView() const;
    // Lays the rows out again after rows were measured, keeping `place`, and repaints only the
    // rows whose place in the viewport changed from where they lay before the measuring
    // (`drawn`): the pixels shown stay where they are.
    void layOutMeasured(const Place &place, const RowsInView &drawn);

    RowMeasuring m_measuring;
    std::function<int(int row)> m_topOf;
    std::optional<Place> m_heldPlace;
    // The row under the mouse, drawn hovered.
    QPersistentModelIndex m_hover;
    QTimer m_measureLater;
    bool m_layingOut = false;
    bool m_keepingPlace = false;
    // Rows came or went since the last layout: its places no longer name the same rows.
    bool m_layoutStale = true;
    // Between a change of the model's rows announced and done: nothing is measured or laid out.
    bool m_modelChanging = false;
};

} // namespace tavrik
