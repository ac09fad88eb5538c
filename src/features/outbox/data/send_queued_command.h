#pragma once

#include "features/outbox/data/mutation_outbox.h"

#include <QJsonValue>

#include <memory>

namespace tavrik {

// A repository's command through the queue: the reply's `message` (the whole reply when it has
// none); MutationQueued when the network failed; any other failure unchanged. Holds the queue
// and the client itself, so a repository rebuilt meanwhile does not matter.
QCoro::Task<QJsonValue> sendQueuedCommand(std::shared_ptr<MutationOutbox> outbox,
                                          FrappeClient client, QString path, MethodParams params);

} // namespace tavrik
