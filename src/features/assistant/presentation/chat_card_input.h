#pragma once

#include "core/design/lists/row_parts.h"

#include <QList>
#include <QPoint>

class QKeyEvent;
class QMouseEvent;

namespace tavrik {

class ChatMessageList;

// The answers' context cards as pressable parts of the list's painted rows: the pointer presses
// them, and Tab moves the keyboard among the cards on screen (then on to the widgets after the
// list). The card with the keyboard is what assistive technology reads for the list. The list
// hands its events over; each call says whether a card took the event.
class ChatCardInput
{
public:
    ChatCardInput(ChatMessageList &list, RowPartsInput &parts);

    bool press(QMouseEvent *event);
    bool release(QMouseEvent *event);
    // Marks the card under the pointer, which shows the pointing hand.
    void hover(QMouseEvent *event);
    // The list took the focus for this reason.
    void focusIn(Qt::FocusReason reason);
    // Tab (next) or Shift+Tab while the list has the focus.
    bool step(bool next);
    // Enter or Space on the card with the keyboard.
    bool key(QKeyEvent *event);
    void announceFocused();

private:
    QPoint inRow(QPoint at, int row) const;
    QList<ReachablePart> visibleParts();
    void revealFocused();

    ChatMessageList &m_list;
    RowPartsInput &m_parts;
};

} // namespace tavrik
