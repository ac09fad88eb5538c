#pragma once

class QWidget;

namespace tavrik {

class ChatTypingIndicator;

// What follows the messages of the list: the confirmation card while it shows, then the typing
// indicator while the assistant works on the conversation. Unlike the painted messages they are
// widgets, placed on the list's viewport under the last message.
class ChatListTrail
{
public:
    explicit ChatListTrail(QWidget *viewport);

    ChatTypingIndicator *typing() const { return m_typing; }
    bool isTypingShown() const { return m_typingShown; }
    // Whether that changed anything.
    bool setTypingShown(bool shown);
    // The card becomes the viewport's, hidden until shown.
    void setConfirmationCard(QWidget *card);
    bool isConfirmationShown() const { return m_confirmationShown; }
    // Whether the list is to be laid out again: also when the card stays shown, as its calls
    // may have changed its height.
    bool setConfirmationShown(bool shown);

    // The typing indicator's height while it shows, else 0.
    int typingHeight(int width) const;
    // The height of all of it with its spacing.
    int height(int width) const;
    // Places it from `top` down (in the viewport), at the rows' left edge and width.
    void place(int left, int top, int width);

private:
    QWidget *m_viewport;
    ChatTypingIndicator *m_typing;
    bool m_typingShown = false;
    QWidget *m_confirmation = nullptr;
    bool m_confirmationShown = false;
};

} // namespace tavrik
