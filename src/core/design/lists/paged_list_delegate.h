#pragma once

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

private:
    PagedListViewBase &m_list;
    PagedRowsView &m_view;
};

} // namespace tavrik
