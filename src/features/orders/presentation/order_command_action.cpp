#include "features/orders/presentation/order_command_action.h"

#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "features/outbox/domain/mutation_queued.h"
#include "l10n/app_localizations.h"

#include <QWidget>

namespace tavrik {

OrderCommandAction::OrderCommandAction(Container &container, QWidget *host, Command command,
                                       Completion completion, bool completeWhenQueued)
    : QObject(host)
    , m_container(container)
    , m_host(host)
    , m_command(std::move(command))
    , m_completion(std::move(completion))
    , m_completeWhenQueued(completeWhenQueued)
{
}

void OrderCommandAction::trigger()
{
    if (m_busy)
        return;
    setBusy(true);
    run();
}

QCoro::Task<> OrderCommandAction::run()
{
    const QPointer<OrderCommandAction> self(this);
    // The texts of the language at the click; the command and the completion are copied into
    // this frame, so what they captured lives as long as they run, even if this object goes.
    const std::shared_ptr<const AppLocalizations> l10n = m_container.read(appLocalizationsProvider);
    const Command command = m_command;
    const Completion completion = m_completion;
    const bool completeWhenQueued = m_completeWhenQueued;

    std::optional<CommandOutcome> outcome;
    std::exception_ptr failure;
    bool queued = false;
    try {
        QCoro::Task<CommandOutcome> sent = command(l10n);
        outcome = co_await std::move(sent);
    } catch (const MutationQueued &) {
        queued = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // The widget it acted for is gone: the answer has nowhere to go.
    if (!self || !self->m_host)
        co_return;
    QWidget *host = self->m_host;
    bool complete = false;
    if (queued) {
        AppFeedback::showDone(host, l10n->outboxWaitingStatus());
        complete = completeWhenQueued;
    } else if (failure) {
        AppFeedback::showFailure(host, failure);
    } else {
        AppFeedback::showDone(host, outcome->message);
        if (outcome->dialog) {
            const CommandOutcome::Dialog dialog = *outcome->dialog;
            QCoro::Task<> shown = showInfoDialog(host, dialog.title, dialog.message, dialog.lines,
                                                 l10n->orderClose());
            co_await std::move(shown);
            if (!self)
                co_return;
        }
        complete = outcome->complete;
    }
    if (complete && completion) {
        QCoro::Task<> reread = completion();
        co_await std::move(reread);
    }
    if (self)
        self->setBusy(false);
}

void OrderCommandAction::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

} // namespace tavrik
