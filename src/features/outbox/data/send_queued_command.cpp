/*
 * Awaits the outbox's execute and hands its reply to commandResultOf; the arguments, taken by
 * value, last across the wait.
 */
#include "features/outbox/data/send_queued_command.h"

#include "features/outbox/domain/command_reply.h"

namespace tavrik {

QCoro::Task<QJsonValue> sendQueuedCommand(std::shared_ptr<MutationOutbox> outbox,
                                          FrappeClient client, QString path, MethodParams params)
{
    co_return commandResultOf(co_await outbox->execute(client, path, std::move(params)));
}

} // namespace tavrik
