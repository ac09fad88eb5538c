#pragma once

#include "features/outbox/domain/mutation_queued.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

class MutationOutbox;

// For a control whose command the queue kept while offline: ends once the command waiting under
// `queued` tells of has left the queue. True when it left under the user it was queued for
// (sent, or refused by the server, so the connection is back): the page can read its record
// again. False when the user changed meanwhile (even before the command was reported queued) or
// the queue was closed: what was shown belongs to nobody now, and no read may leave for it.
QCoro::Task<bool> queuedCommandSent(std::shared_ptr<MutationOutbox> outbox, MutationQueued queued);

} // namespace tavrik
