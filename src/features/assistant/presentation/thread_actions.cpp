/*
 * Runs the rename and delete dialogs of a conversation and passes the outcome to the threads
 * controller. Each public function starts a coroutine and returns at once, while the dialog is
 * still open; the coroutine holds its own copy of the thread and a share of the texts, so the
 * caller's references may end meanwhile. The container is held by plain pointer and has to outlive
 * the wait.
 */
#include "features/assistant/presentation/thread_actions.h"

#include "core/design/overlays/confirm_dialog.h"
#include "core/settings/app_localizations_provider.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/presentation/rename_conversation_dialog.h"

#include <QPointer>

namespace tavrik {

namespace {

// Free coroutines with their parameters by value: nothing they use can go while they wait.
QCoro::Task<> askRename(QPointer<QWidget> over, Container *container, ChatThread thread,
                        std::shared_ptr<const AppLocalizations> l10n)
{
    // Started before it is awaited: g++ 12 mishandles temporaries inside co_await.
    auto asking = askConversationName(over, thread.title(), *l10n);
    const auto name = co_await std::move(asking);
    // The QPointer is null if the widget was destroyed during the wait. The name is tested for
    // presence, not content, so an empty text still reaches the controller.
    if (over && name)
        container->notifier(threadsControllerProvider).rename(thread.id, *name);
}

QCoro::Task<> askDelete(QPointer<QWidget> over, Container *container, ChatThread thread,
                        std::shared_ptr<const AppLocalizations> l10n)
{
    auto asking =
        showConfirmDialog(over, l10n->navDeleteConversationTitle(),
                          l10n->navDeleteConversationMessage(thread.title()), l10n->navDelete());
    const bool yes = co_await std::move(asking);
    if (over && yes)
        container->notifier(threadsControllerProvider).deleteThread(thread.id);
}

} // namespace

void renameConversation(QWidget *over, Container &container, const ChatThread &thread)
{
    // The returned task is dropped on purpose: a QCoro coroutine starts immediately and runs on
    // without its task object.
    askRename(over, &container, thread, container.read(appLocalizationsProvider));
}

void deleteConversation(QWidget *over, Container &container, const ChatThread &thread)
{
    askDelete(over, &container, thread, container.read(appLocalizationsProvider));
}

} // namespace tavrik
