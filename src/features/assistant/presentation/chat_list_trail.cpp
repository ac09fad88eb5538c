/*
 * Keeps two shown flags and turns them into heights and positions for the widgets after the last
 * message. The setters only record the state and report whether a new layout is due; widgets
 * appear, move or disappear when place runs.
 */
#include "features/assistant/presentation/chat_list_trail.h"

#include "features/assistant/presentation/chat_row_style.h"
#include "features/assistant/presentation/chat_typing_indicator.h"

namespace tavrik {

namespace {
// The confirmation card keeps less space below it than a message.
constexpr int confirmationSpacing = 12;
} // namespace

ChatListTrail::ChatListTrail(QWidget *viewport)
    : m_viewport(viewport)
    , m_typing(new ChatTypingIndicator(viewport))
{
    m_typing->hide();
}

bool ChatListTrail::setTypingShown(bool shown)
{
    if (shown == m_typingShown)
        return false;
    m_typingShown = shown;
    return true;
}

void ChatListTrail::setConfirmationCard(QWidget *card)
{
    m_confirmation = card;
    card->setParent(m_viewport);
    // Hidden explicitly, so that showing the viewport does not bring the card up with it.
    card->hide();
}

bool ChatListTrail::setConfirmationShown(bool shown)
{
    // Only hidden to hidden counts as no change.
    if (shown == m_confirmationShown && !shown)
        return false;
    m_confirmationShown = shown;
    return true;
}

int ChatListTrail::typingHeight(int width) const
{
    return m_typingShown ? m_typing->heightForWidth(width) : 0;
}

// Must add up the same parts as place: a card 80 high takes 80 + 12 = 92, so with top at 200 the
// typing indicator starts at 292.
int ChatListTrail::height(int width) const
{
    int height = 0;
    if (m_confirmationShown && m_confirmation)
        height += m_confirmation->heightForWidth(width) + confirmationSpacing;
    if (m_typingShown)
        height += m_typing->heightForWidth(width) + ChatRowStyle::rowSpacing;
    return height;
}

void ChatListTrail::place(int left, int top, int width)
{
    if (m_confirmation) {
        if (m_confirmationShown) {
            const int height = m_confirmation->heightForWidth(width);
            m_confirmation->setGeometry(left, top, width, height);
            m_confirmation->show();
            top += height + confirmationSpacing;
        } else {
            m_confirmation->hide();
        }
    }
    if (!m_typingShown) {
        m_typing->hide();
        return;
    }
    m_typing->setGeometry(left, top, width, m_typing->heightForWidth(width));
    m_typing->show();
}

} // namespace tavrik
