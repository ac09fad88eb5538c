#include "features/assistant/presentation/chat_screen.h"

#include "core/design/screen/app_screen.h"
#include "core/settings/app_localizations_provider.h"
#include "core/speech/speech_recognizer.h"
#include "core/state/watch_scope.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/speech_dictation.h"
#include "features/assistant/presentation/chat_composer.h"
#include "features/assistant/presentation/chat_conversation_view.h"
#include "features/assistant/presentation/chat_texts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

ChatScreen::ChatScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_conversation(
          new ChatConversationView(container,
                                   [this](const QString &text) {
                                       send(text); // not awaited: the composer only starts the turn
                                   }))
    , m_dictation(new SpeechDictation(container.read(speechRecognizerProvider), this))
{
    setObjectName(QStringLiteral("chatScreen"));
    m_conversation->composer()->setDictation(m_dictation);
    m_dictation->ensureReady(); // not awaited: its answer is kept for the first press
    AppScreen::Content content;
    content.title = assistantName;
    content.body = m_conversation;
    m_screen = new AppScreen(std::move(content));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    m_scope->render();
}

ChatScreen::~ChatScreen()
{
    m_dictation->dispose();
}

void ChatScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const bool remote = m_scope->watch(assistantIsRemoteProvider);
    m_screen->setSubtitle(remote ? std::nullopt : std::optional(l10n->chatLocalMode()));
}

QCoro::Task<> ChatScreen::send(QString text)
{
    QPointer<ChatScreen> self = this;
    try {
        auto turn = sendMessage(m_container, std::move(text));
        co_await std::move(turn);
    } catch (...) {
        co_return; // the turn has ended and been stored; nothing more to show
    }
    if (self)
        self->m_conversation->scrollToEnd();
}

} // namespace tavrik
