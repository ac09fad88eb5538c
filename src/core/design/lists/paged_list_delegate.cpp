/*
 * Turns each item rectangle the view hands over into the row's box and lets the list draw, size
 * and describe what lies in it. Painting and the hover layer both take their row state from
 * stateOf, and both follow the entrance progress and swipe shift, so what is repainted on hover
 * matches what was drawn. The footer row is told apart before its index reaches the list's row
 * functions, except where one uniform height answers for the whole view.
 */
#include "core/design/lists/paged_list_delegate.h"

#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_list_view_base.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/motion/motion_formulas.h"
#include "core/design/theme/plain_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace tavrik {

PagedListDelegate::PagedListDelegate(PagedListViewBase &list, PagedRowsView &view)
    : QAbstractItemDelegate(&view)
    , m_list(list)
    , m_view(view)
{
}

int PagedListDelegate::boxWidth() const
{
    return m_view.boxWidth();
}

QSize PagedListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Asked for the rows being measured and those around the view: the row's height is read
    // as directly as it can be.
    const int width = m_view.viewport()->width();
    // With uniform sizes the index is not looked at: one height plus the gap answers for whichever
    // row is asked.
    if (m_view.uniformItemSizes()) {
        if (const auto uniform = m_list.uniformRowHeight())
            return {width, *uniform + PagedRowsView::rowGap};
    }
    if (m_list.model()->isFooter(index))
        return {width, footerHeight};
    // The height is laid out for the box's width, not the viewport's, since the box is narrower by
    // the list's margins; the gap is added because item rectangles lie edge to edge.
    return {width, m_list.layoutRowHeight(index.row(), boxWidth()) + PagedRowsView::rowGap};
}

bool PagedListDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || event->type() != QEvent::ToolTip)
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    const QString tip = index.isValid() && !m_list.model()->isFooter(index)
                            ? m_list.rowToolTip(index.row(), m_view.boxOf(option.rect))
                            : QString();
    // A tip still showing from another row is taken down when this one has nothing to tell.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event->globalPos(), plainText::toolTip(tip), view->viewport(), option.rect);
    return true;
}

RowPaintState PagedListDelegate::stateOf(int row, bool hovered) const
{
    RowPaintState state;
    state.hovered = hovered;
    state.focused = m_view.showsKeyboardFocus(row);
    state.tappable = m_view.isTappable();
    state.pressed = m_view.pressAmount(row);
    state.selected = m_list.isRowSelected(row);
    state.focusedPart = m_view.focusedPart(row);
    state.hoveredPart = m_view.hoveredPart(row);
    state.pressedPart = m_view.pressedPart(row);
    // A negative part means that none has the focus.
    if (state.focusedPart >= 0)
        state.focused = false; // the part shows the focus, not the whole row
    return state;
}

QRect PagedListDelegate::hoverLayer(const QRect &rect, const QModelIndex &index) const
{
    if (!index.isValid() || index.data(PagedListModel::footerRole).toBool())
        return {};
    const int row = index.row();
    // Asked with hovered false: the list gets the row's state without the pointer and answers
    // where hovering would change it.
    const QRect layer = m_list.rowHoverLayer(row, m_view.boxOf(rect), stateOf(row, false));
    const double entered = m_list.entranceProgress(row);
    if (layer.isEmpty() || entered <= 0.0)
        return {};
    // A row entering or swiped is drawn moved off its box, its layer with it.
    if (entered < 1.0 || m_view.swipeTranslation(row) != 0.0)
        return rect;
    // Cut to the item's rectangle, as paint clips its drawing to the same bounds.
    return layer & rect;
}

void PagedListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    if (index.data(PagedListModel::footerRole).toBool()) {
        m_list.paintFooter(*painter, option.rect);
        return;
    }
    const int row = index.row();
    const QRect box = m_view.boxOf(option.rect);
    const RowPaintState state = stateOf(row, option.state.testFlag(QStyle::State_MouseOver));
    const double entered = m_list.entranceProgress(row);
    if (entered <= 0.0)
        return;
    // Saved only after the early returns, so each save meets its restore. The clip is set before
    // any translation and therefore stays on the item's rectangle while the row moves inside it.
    painter->save();
    // A row's shadow stays within its half of the gaps, so rows never draw over each other.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    // Multiplied into the opacity already set: a painter at 0.8 with an entrance of 0.5 draws at
    // 0.4.
    if (entered < 1.0) {
        painter->setOpacity(painter->opacity() * entered);
        painter->translate(0, motion::entranceOffset(box.height(), entered));
    }
    // The background is painted before the shift, so it stays in place while the row slides off
    // it.
    if (const double shift = m_view.swipeTranslation(row); shift != 0.0) {
        m_list.paintSwipeBackground(*painter, box, row);
        painter->translate(shift, 0);
    }
    m_list.paintRow(*painter, box, row, state);
    painter->restore();
}

void PagedListDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

} // namespace tavrik
