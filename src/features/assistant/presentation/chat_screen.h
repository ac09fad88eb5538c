#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

namespace tavrik {

class AppScreen;
class ChatConversationView;
class ChatThreadPane;
class ReadableWidth;
class SpeechDictation;
class WatchScope;

// The assistant's chat ("/chat"), the signed-in user's home: "TAVRIK AI" over the open
// conversation, with the subtitle "Local mode · TAVRIK data" while the local assistant answers.
// It holds no conversation of its own: it shows what the threads controller's providers hold
// and asks through its operations, so the shell keeps this one page while the user opens,
// starts or switches conversations. On a window of at least 1024 × 600 the conversations are
// listed in a pane beside the chat, which then takes the full width. Dictation is prepared as the
// screen is created (so any permission is asked then, not at the first press) and cancelled when
// the screen goes. Shown, it gives the composer the keyboard unless a menu or dialog has it.
class ChatScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChatScreen(Container &container, QWidget *parent = nullptr);
    ~ChatScreen() override;

    AppScreen *screen() const { return m_screen; }
    ChatConversationView *conversation() const { return m_conversation; }
    SpeechDictation *dictation() const { return m_dictation; }
    ChatThreadPane *pane() const { return m_pane; }
    // Whether the pane shows: a window at least 1024 wide and 600 high.
    bool isWide() const { return m_wide; }

    // Asks the question (the controller trims it and ignores blank text), stands the list at its
    // end so that the question shows whole, and, once the whole turn has ended and if this
    // screen is still there, scrolls to the end of the rows it left.
    // A turn that fails outright shows nothing more: the controller has already ended it.
    QCoro::Task<> send(QString text);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void placeForWindow();
    void openConversation(const QString &id);
    void scrollToEndOnceRendered();

    Container &m_container;
    WatchScope *m_scope;
    ChatConversationView *m_conversation;
    ChatThreadPane *m_pane;
    QWidget *m_divider;
    ReadableWidth *m_readable;
    AppScreen *m_screen;
    SpeechDictation *m_dictation;
    QWidget *m_window = nullptr;
    bool m_wide = false;
    std::optional<int> m_newChatsSeen;
};

} // namespace tavrik
