#pragma once

#include "core/api/frappe_client.h"
#include "features/outbox/data/mutation_outbox.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>

#include <memory>

namespace tavrik {

// The server client and the command queue a repository sends its commands through.
class QueuedCommands
{
public:
    // Without an outbox it keeps its own, in memory only.
    explicit QueuedCommands(FrappeClient client, std::shared_ptr<MutationOutbox> outbox = {});

    // The reply's `message` (the whole reply when it has none); MutationQueued when the network
    // failed; any other failure unchanged.
    QCoro::Task<QJsonValue> send(QString path, MethodParams params) const;

    const std::shared_ptr<MutationOutbox> &outbox() const { return m_outbox; }

private:
    FrappeClient m_client;
    std::shared_ptr<MutationOutbox> m_outbox;
};

} // namespace tavrik
