/*
 * Translates the message list's mouse, focus and key events into calls on RowPartsInput, which
 * tracks the hovered and focused card. Pointer positions are first mapped from the viewport to a
 * row. Keyboard moves work on the cards of the rows in view, gathered afresh each time, and then
 * scroll the chosen card fully into view where it fits.
 */
#include "features/assistant/presentation/chat_card_input.h"

#include "features/assistant/presentation/chat_message_list.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace tavrik {

ChatCardInput::ChatCardInput(ChatMessageList &list, RowPartsInput &parts)
    : m_list(list)
    , m_parts(parts)
{
}

// Row tops are in content coordinates, so the scroll value is taken off first. With row left 16,
// row top 500 and scroll 450, the point (30, 70) becomes (14, 20).
QPoint ChatCardInput::inRow(QPoint at, int row) const
{
    return at - QPoint(m_list.rowLeft(), m_list.rowTop(row) - m_list.verticalScrollBar()->value());
}

bool ChatCardInput::press(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = m_list.rowAt(at);
    return row >= 0 && event->button() == Qt::LeftButton &&
           m_parts.press(row, m_list.rowParts(row), inRow(at, row));
}

bool ChatCardInput::release(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = m_list.rowAt(at);
    // A left-button release off every row is still passed on, with row -1 or lower, no parts and
    // the unmapped position, so that a press begun on a card can end.
    const QPoint position = row >= 0 ? inRow(at, row) : at;
    return event->button() == Qt::LeftButton &&
           m_parts.release(row, row >= 0 ? m_list.rowParts(row) : QList<RowPart>(), position);
}

void ChatCardInput::hover(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = m_list.rowAt(at);
    if (row < 0)
        m_parts.leave();
    else
        m_parts.hover(row, m_list.rowParts(row), inRow(at, row));
    const bool overPart = m_parts.hovered().has_value();
    m_list.viewport()->setCursor(overPart ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ChatCardInput::focusIn(Qt::FocusReason reason)
{
    // Arriving by Tab (or Shift+Tab) lands on the first (last) card on screen, when one shows.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        // Forgets the card focused earlier, so the move starts from an end of the visible cards.
        m_parts.clearFocus();
        QList<ReachablePart> reachable = visibleParts();
        if (m_parts.moveFocus(reachable, reason == Qt::TabFocusReason))
            revealFocused();
    }
}

QList<ReachablePart> ChatCardInput::visibleParts()
{
    // The cards of the rows on screen, top to bottom.
    QList<ReachablePart> reachable;
    const int viewTop = m_list.verticalScrollBar()->value();
    const int viewBottom = viewTop + m_list.viewport()->height();
    for (std::size_t i = 0; i < m_list.m_rows.size(); ++i) {
        if (!m_list.m_rows.shows(i, viewTop, viewBottom))
            continue;
        for (const RowPart &part : m_list.rowParts(int(i)))
            reachable.append({int(i), part});
    }
    return reachable;
}

// False means no card took the step, and nothing is scrolled; the list can then let Tab go on to
// the next widget.
bool ChatCardInput::step(bool next)
{
    if (!m_parts.moveFocus(visibleParts(), next))
        return false;
    revealFocused();
    return true;
}

bool ChatCardInput::key(QKeyEvent *event)
{
    const std::optional<RowPartRef> focused = m_parts.focused();
    return focused && m_parts.key(event, m_list.rowParts(focused->row));
}

void ChatCardInput::revealFocused()
{
    const std::optional<RowPartRef> focused = m_parts.focused();
    if (!focused)
        return;
    QWidget *viewport = m_list.viewport();
    for (const RowPart &part : m_list.rowParts(focused->row)) {
        if (part.id != focused->id)
            continue;
        QScrollBar *bar = m_list.verticalScrollBar();
        const int top = m_list.rowTop(focused->row) + part.rect.top();
        // QRect::bottom() is the last row of pixels inside the rectangle, so one is added to get
        // the edge below it.
        const int bottom = m_list.rowTop(focused->row) + part.rect.bottom() + 1;
        // Scrolls just far enough, and not at all for a card in view. With scroll 100, a viewport
        // 400 high and a card ending at 540, the scroll becomes 140.
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + viewport->height())
            bar->setValue(bottom - viewport->height());
    }
    // Repaints even without scrolling, because the focus mark may have moved between cards.
    viewport->update();
}

void ChatCardInput::announceFocused()
{
    // The card with the keyboard is what assistive technology reads for the list.
    m_list.setAccessibleName(m_parts.focusedName());
    // Sent after the new name is set, so a reader that asks on this event gets the current card.
    QAccessibleEvent event(&m_list, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace tavrik
