#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

class Container;
class HttpClient;

// What the session client asks after every successful answer: whether commands wait to be
// sent again, and the run that sends them. The command queue implements it.
class PendingResender
{
public:
    virtual ~PendingResender() = default;

    virtual int pendingCount() const = 0;
    // Sends the waiting commands over `client`; returns at once when a run is going on.
    virtual QCoro::Task<> retryPending(FrappeClient client) = 0;
};

// The application's resender. Until a command queue provides one, nothing ever waits.
extern Provider<std::shared_ptr<PendingResender>> pendingResenderProvider;

// The session client's answer hook: starts a re-send run over the same client when commands
// wait, without waiting for it.
void resendPendingAfterAnswer(Container &container, const std::shared_ptr<HttpClient> &client);

} // namespace tavrik
