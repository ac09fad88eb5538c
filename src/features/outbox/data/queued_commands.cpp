#include "features/outbox/data/queued_commands.h"

#include "features/outbox/data/send_queued_command.h"

namespace tavrik {

QueuedCommands::QueuedCommands(FrappeClient client, std::shared_ptr<MutationOutbox> outbox)
    : m_client(std::move(client))
    , m_outbox(outbox ? std::move(outbox) : std::make_shared<MutationOutbox>())
{
}

QCoro::Task<QJsonValue> QueuedCommands::send(QString path, MethodParams params) const
{
    // The coroutine holds copies of the client and the queue, not this object.
    return sendQueuedCommand(m_outbox, m_client, std::move(path), std::move(params));
}

} // namespace tavrik
