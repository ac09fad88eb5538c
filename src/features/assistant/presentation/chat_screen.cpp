#include "features/assistant/presentation/chat_screen.h"

#include "core/design/controls/hairline.h"
#include "core/design/layout/readable_width.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/speech/speech_recognizer.h"
#include "core/state/watch_scope.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/new_chat_requests.h"
#include "features/assistant/application/speech_dictation.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/presentation/chat_composer.h"
#include "features/assistant/presentation/chat_conversation_view.h"
#include "features/assistant/presentation/chat_texts.h"
#include "features/assistant/presentation/chat_thread_pane.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tavrik {

namespace {
constexpr int paneWidth = 380;
constexpr int wideWidth = 1024;
constexpr int wideHeight = 600;
} // namespace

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
    m_pane = new ChatThreadPane(
        container, [this](const QString &id) { openConversation(id); },
        [this] { m_container.notifier(threadsControllerProvider).startNew(); });
    m_pane->setFixedWidth(paneWidth);
    m_divider = new Hairline(Qt::Vertical, Hairline::Tone::outline);
    m_divider->setObjectName(QStringLiteral("chatPaneDivider"));
    m_readable = new ReadableWidth(m_conversation);
    auto *body = new QWidget;
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_pane);
    row->addWidget(m_divider);
    row->addWidget(m_readable, 1);
    AppScreen::Content content;
    content.title = assistantName;
    content.body = body;
    // The width is the conversation's frame to limit: the narrow layout keeps it readable.
    content.fullWidth = true;
    m_screen = new AppScreen(std::move(content));
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { placeForWindow(); });
    placeForWindow();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    m_scope->render();
}

ChatScreen::~ChatScreen()
{
    m_dictation->dispose();
}

void ChatScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The layout follows the window this screen is in, not the space the shell gives it.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    placeForWindow();
    // Typing on arriving at the chat writes a question: wherever the focus was before (a page
    // left, the sign-in form, the sidebar), only a menu or dialog on top keeps it. A window
    // restored from the task bar gets back the focus it had.
    if (!event->spontaneous())
        m_conversation->composer()->takeFocusUnlessOverlaid();
}

bool ChatScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        placeForWindow();
    return QWidget::eventFilter(watched, event);
}

void ChatScreen::placeForWindow()
{
    const QSize size = window()->size();
    m_wide = size.width() >= wideWidth && size.height() >= wideHeight;
    m_pane->setVisible(m_wide);
    m_divider->setVisible(m_wide);
    m_readable->setMaxWidth(m_wide ? QWIDGETSIZE_MAX : tokens::readableWidth);
}

void ChatScreen::openConversation(const QString &id)
{
    m_container.notifier(threadsControllerProvider).open(id);
    scrollToEndOnceRendered();
}

void ChatScreen::scrollToEndOnceRendered()
{
    // The conversation view renders what changed in a queued call: this one comes after it, so
    // the end is that of the rows shown, the answer and a confirmation card included.
    QMetaObject::invokeMethod(
        m_conversation, [view = m_conversation] { view->scrollToEnd(); }, Qt::QueuedConnection);
}

void ChatScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const bool remote = m_scope->watch(assistantIsRemoteProvider);
    m_screen->setSubtitle(remote ? std::nullopt : std::optional(l10n->chatLocalMode()));
    // "New chat" (here or in the sidebar) is for writing a question: the composer takes the
    // keyboard, also when the chat was already shown and nothing else changed.
    const int newChats = m_scope->watch(newChatRequestsProvider);
    if (m_newChatsSeen && newChats != *m_newChatsSeen && isVisible())
        m_conversation->composer()->takeFocusUnlessOverlaid();
    m_newChatsSeen = newChats;
}

QCoro::Task<> ChatScreen::send(QString text)
{
    QPointer<ChatScreen> self = this;
    // The question shows whole at once, above where the answer will grow (and the jump button
    // appear): the list stands at its end as the turn begins, then stays while it streams.
    const bool asking = !text.trimmed().isEmpty() && !m_container.read(assistantBusyProvider);
    try {
        auto turn = sendMessage(m_container, std::move(text));
        if (asking)
            scrollToEndOnceRendered();
        co_await std::move(turn);
    } catch (...) {
        co_return; // the turn has ended and been stored; nothing more to show
    }
    if (self)
        self->scrollToEndOnceRendered();
}

} // namespace tavrik
