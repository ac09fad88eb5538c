#include "features/assistant/presentation/chat_conversation_view.h"

#include "core/design/lists/run_unawaited.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/assistant_activity.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/pending_confirmation.h"
#include "features/assistant/application/running_turns.h"
#include "features/assistant/presentation/chat_composer.h"
#include "features/assistant/presentation/chat_empty_view.h"
#include "features/assistant/presentation/chat_message_list.h"
#include "features/assistant/presentation/chat_texts.h"
#include "features/assistant/presentation/chat_typing_indicator.h"
#include "features/assistant/presentation/composer_field.h"
#include "features/assistant/presentation/confirmation_card.h"
#include "features/assistant/presentation/context_card.h"
#include "features/assistant/presentation/scroll_to_end_button.h"
#include "features/dashboard/application/dashboard_controller.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {
constexpr int composerMargin = 16;
constexpr int jumpMargin = 16;
// Between the rows' end and the jump button.
constexpr int jumpGap = 8;
} // namespace

ChatConversationView::ChatConversationView(Container &container, SendAction send, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_messages(new QWidget)
    , m_faces(new QStackedLayout(m_messages))
    , m_empty(new ChatEmptyView(send))
    , m_list(new ChatMessageList)
    , m_jump(new ScrollToEndButton(m_messages))
    , m_composer(new ChatComposer([this, send](const QString &text) {
        send(text);
        // The turn has started (or was refused) by now: the composer takes no second question
        // before this view renders.
        m_composer->setInputEnabled(!m_container.read(assistantBusyProvider));
    }))
    , m_confirmation(new ConfirmationCard)
{
    setObjectName(QStringLiteral("chatConversationView"));
    // The list takes the whole height the screen has.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_faces->addWidget(m_empty);
    m_faces->addWidget(m_list);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_messages, 1);
    auto *composerRow = new QVBoxLayout;
    composerRow->setContentsMargins(composerMargin, 8, composerMargin, composerMargin);
    composerRow->addWidget(m_composer);
    column->addLayout(composerRow);

    // The button floats over the list's end side: the rows end before it, so it never covers
    // an answer's words or the confirmation's buttons, wherever the list is scrolled.
    m_list->setEndRoom(jumpMargin + m_jump->width() + jumpGap);
    m_messages->installEventFilter(this);
    connect(m_list, &ChatMessageList::farFromEndChanged, m_jump, &ScrollToEndButton::setShown);
    connect(m_jump, &QAbstractButton::clicked, this, &ChatConversationView::scrollToEnd);
    // Stops the open conversation's turn; another conversation's goes on.
    m_composer->setStopAction([this] {
        if (const std::optional<ChatThread> open = m_container.read(activeThreadProvider))
            m_container.notifier(runningTurnsProvider).stop(open->id);
    });
    m_list->setConfirmationCard(m_confirmation);
    // The card stands between the messages and the composer, and so do its decisions for the
    // keyboard: the list, "Cancel", "Approve", then the composer (and back the same way).
    QWidget::setTabOrder(m_list, m_confirmation->rejectButton());
    QWidget::setTabOrder(m_confirmation->rejectButton(), m_confirmation->approveButton());
    QWidget::setTabOrder(m_confirmation->approveButton(), m_composer->field());
    connect(m_confirmation, &ConfirmationCard::approveClicked, this,
            [this] { runUnawaited([this] { return approve(); }); });
    connect(m_confirmation, &ConfirmationCard::rejectClicked, this, [this] {
        Container *container = &m_container;
        runUnawaited([container] { return rejectPendingAction(*container); });
    });
    connect(m_list, &ChatMessageList::cardActivated, this, [this](ContextCardKind kind) {
        const std::shared_ptr<Router> router = m_container.read(routerProvider);
        openContextCard(kind, *router);
    });
    // Answers carry the theme's fonts and colours: a new theme lays every row out again.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { restyle(); });
    m_scope->render();
}

void ChatConversationView::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const std::optional<ChatThread> open = m_scope->watch(activeThreadProvider);
    const bool busy = m_scope->watch(assistantBusyProvider);
    const QHash<QString, QString> tools = m_scope->watch(assistantActivityProvider);
    const std::optional<PendingConfirmationRequest> pending =
        m_scope->watch(pendingConfirmationProvider);
    if (l10n != m_l10n) {
        m_l10n = l10n;
        m_confirmation->setTexts(*l10n);
        m_composer->setTexts(*l10n);
        m_empty->setTexts(*l10n);
        m_jump->setLabel(l10n->chatJumpToLatest());
        m_list->typingIndicator()->setThinkingText(l10n->chatThinking());
        restyle();
    }
    const QList<ChatMessage> messages = open ? open->messages : QList<ChatMessage>();
    m_list->setMessages(open ? open->id : QString(), messages);
    // All cards share the one summary; it is watched (and so loaded) only while one shows.
    const bool anyCard = std::any_of(messages.begin(), messages.end(), [](const ChatMessage &m) {
        return m.role == ChatRole::assistant && m.card.has_value();
    });
    if (anyCard) {
        const AsyncValue<DashboardSummary> summary = m_scope->watch(dashboardControllerProvider);
        const DashboardSummary *held = summary.valueOrNull();
        m_list->setSummary(held && !summary.isLoading() && !summary.hasError()
                               ? std::optional(*held)
                               : std::nullopt);
    }
    // Approving acts in the conversation that proposed the actions: the card shows only there.
    const bool confirmHere = pending && open && pending->threadId == open->id;
    if (confirmHere) {
        m_confirmation->setRequest(pending->request);
        m_confirmation->setBusy(busy);
    } else if (m_confirmation->isAncestorOf(QApplication::focusWidget())) {
        // A decision taken from the keyboard: it goes on in the composer, not on the next
        // button along (the microphone).
        m_composer->takeFocusUnlessOverlaid();
    }
    m_list->setConfirmationShown(confirmHere);
    // The answer belongs to the conversation it was asked in, which is busy while it runs.
    const std::optional<QString> tool =
        open ? AssistantActivity::of(tools, open->id) : std::nullopt;
    m_list->setTyping(busy, activityLabel(tool, *l10n));
    m_faces->setCurrentWidget(messages.isEmpty() ? m_empty : static_cast<QWidget *>(m_list));
    m_composer->setInputEnabled(!busy);
    m_empty->setSuggestionsEnabled(!busy);
}

void ChatConversationView::restyle()
{
    if (!m_l10n)
        return;
    const AppTheme &theme = ThemeHost::current();
    ChatRowStyle style;
    style.theme = &theme;
    style.l10n = m_l10n;
    style.look = MarkdownLook::of(theme);
    style.windowWidth = window()->width();
    m_confirmation->restyle();
    m_list->setStyle(style);
}

QCoro::Task<> ChatConversationView::approve()
{
    QPointer<ChatConversationView> self = this;
    try {
        co_await approvePendingAction(m_container);
    } catch (...) {
        co_return; // the continuation has ended and been stored; nothing more to show
    }
    // As after a question: the outcome comes in under where the card stood while the list kept
    // its top row, so once it is in the list stands at its end (after the render it queued).
    if (self)
        QMetaObject::invokeMethod(
            self, [self] { self->scrollToEnd(); }, Qt::QueuedConnection);
}

void ChatConversationView::scrollToEnd()
{
    m_list->scrollToEnd();
}

void ChatConversationView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Bubbles are limited by the window's width: follow the window this view is in.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    restyle();
}

void ChatConversationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeJumpButton();
}

bool ChatConversationView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_window)
            restyle();
        else if (watched == m_messages)
            placeJumpButton();
    }
    return QWidget::eventFilter(watched, event);
}

void ChatConversationView::placeJumpButton()
{
    const QSize size = m_jump->size();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int x = rightToLeft ? jumpMargin : m_messages->width() - size.width() - jumpMargin;
    m_jump->move(x, m_messages->height() - size.height() - jumpMargin);
    m_jump->raise();
}

} // namespace tavrik
