/*
 * Compares each later queue snapshot with the keys waiting at the call, and calls back on the
 * first that lacks one of them.
 */
#include "features/outbox/application/read_again_when_sent.h"

#include "core/state/container.h"
#include "features/outbox/application/mutation_outbox_providers.h"

#include <QPointer>
#include <QSet>

#include <memory>

namespace tavrik {

void readAgainWhenSent(Container &container, std::function<void()> readAgain)
{
    const std::shared_ptr<MutationOutbox> outbox = container.read(mutationOutboxProvider);
    QSet<QString> waiting;
    for (const PendingMutation &command : outbox->snapshot().pending)
        waiting.insert(command.key);
    if (waiting.isEmpty()) {
        readAgain();
        return;
    }
    const QPointer<Container> guard(&container);
    // Shared with the listener, which cancels it from inside once this function has returned.
    auto subscription = std::make_shared<Subscription>();
    *subscription = outbox->listen([guard, waiting, readAgain = std::move(readAgain),
                                    subscription](const OutboxSnapshot &now) {
        QSet<QString> still;
        for (const PendingMutation &command : now.pending)
            still.insert(command.key);
        // Holds only while all the first keys remain: with A and B waiting, A, B, C keeps
        // listening, B, C ends it.
        if (still.contains(waiting))
            return;
        subscription->cancel();
        if (guard)
            readAgain();
    });
}

} // namespace tavrik
