#include "features/orders/presentation/order_command_action.h"

#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/overlays/write_run.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/application/queued_command_sent.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/waiting_status_text.h"
#include "l10n/app_localizations.h"

#include <QWidget>

namespace tavrik {

namespace {

// A free coroutine: everything it uses is a parameter, copied into its own frame, so what the
// command and the completion captured lives as long as they run, even if the action goes.
QCoro::Task<> runCommand(QPointer<Container> container, QPointer<QWidget> host,
                         QPointer<QWidget> window, std::shared_ptr<const AppLocalizations> l10n,
                         OrderCommandAction::Command command,
                         OrderCommandAction::Completion completion, bool completeWhenQueued)
{
    std::optional<CommandOutcome> outcome;
    std::optional<MutationQueued> queuedCommand;
    try {
        QCoro::Task<CommandOutcome> sent = command(l10n);
        outcome = co_await std::move(sent);
    } catch (const MutationQueued &queued) {
        queuedCommand = queued;
    }
    // Any other failure goes to the run, which shows it (in the window, once the widget it acted
    // for is gone).
    if (!host) {
        // Gone meanwhile (another order selected, the page left): a command the server did not
        // carry out is still told in the window, or the user would take it as done. A success
        // the user can no longer see needs nothing.
        if (window && outcome && !outcome->complete)
            AppFeedback::showDone(window, outcome->message);
        co_return;
    }
    bool complete = false;
    if (queuedCommand) {
        AppFeedback::showDone(host, queuedStatusText(*queuedCommand, *l10n));
        if (!container)
            co_return;
        // The control stays busy while its command waits, so a second press cannot queue the
        // same command again. Offline, a read now would only replace the page with the
        // connection error: the page keeps what it shows and reads again once the queue has
        // sent this command (never for another user).
        QCoro::Task<bool> leaving =
            queuedCommandSent(container->read(mutationOutboxProvider), *queuedCommand);
        const bool sent = co_await std::move(leaving);
        if (!host)
            co_return;
        complete = sent && completeWhenQueued;
    } else {
        AppFeedback::showDone(host, outcome->message);
        if (outcome->dialog) {
            const CommandOutcome::Dialog dialog = *outcome->dialog;
            QCoro::Task<> shown = showInfoDialog(host, dialog.title, dialog.message, dialog.lines,
                                                 l10n->orderClose());
            co_await std::move(shown);
            if (!host)
                co_return;
        }
        complete = outcome->complete;
    }
    if (complete && completion) {
        QCoro::Task<> reread = completion();
        co_await std::move(reread);
    }
}

} // namespace

OrderCommandAction::OrderCommandAction(Container &container, QWidget *host, Command command,
                                       Completion completion, bool completeWhenQueued)
    : QObject(host)
    , m_container(container)
    , m_host(host)
    , m_command(std::move(command))
    , m_completion(std::move(completion))
    , m_completeWhenQueued(completeWhenQueued)
    , m_writes(new WriteRun(host))
{
    connect(m_writes, &WriteRun::busyChanged, this, &OrderCommandAction::busyChanged);
}

bool OrderCommandAction::isBusy() const
{
    return m_writes->isBusy();
}

void OrderCommandAction::trigger()
{
    // The texts of the language at the click.
    m_writes->start([container = QPointer<Container>(&m_container), host = m_host,
                     window = QPointer<QWidget>(m_host ? m_host->window() : nullptr),
                     l10n = m_container.read(appLocalizationsProvider), command = m_command,
                     completion = m_completion, queuedToo = m_completeWhenQueued] {
        return runCommand(container, host, window, l10n, command, completion, queuedToo);
    });
}

} // namespace tavrik
