#pragma once

#include "core/design/lists/list_row_painter.h"

#include <QAbstractItemDelegate>

namespace tavrik {

class PagedListViewBase;
class PagedRowsView;

// Draws the rows of a PagedListView: each row's box inset by the list's margins and gaps, with
// the entrance of the first rows, handed to the list's row painter; the footer row with its
// pulsing dots.
class PagedListDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    static constexpr int footerHeight = 56;

    PagedListDelegate(PagedListViewBase &list, PagedRowsView &view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A widget a list lays over one of its rows (setIndexWidget) covers that row, gaps included,
    // and follows it when the rows are laid out again.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // The tool tip over a row: the whole of the texts its painter cut (ListRowPainter::toolTip).
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The width of a row's box in the view as it is now.
    int boxWidth() const;
    // Where the row lying at rect in the viewport looks otherwise with the pointer over it than
    // without; empty where it looks the same.
    QRect hoverLayer(const QRect &rect, const QModelIndex &index) const;

private:
    RowPaintState stateOf(int row, bool hovered) const;

    PagedListViewBase &m_list;
    PagedRowsView &m_view;
};

} // namespace tavrik
