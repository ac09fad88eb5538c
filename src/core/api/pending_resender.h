#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"

#include <memory>

namespace tavrik {

class Container;
class HttpClient;

// What the session client tells after every successful answer: the command queue implements
// it. Only the session's own client may send the queue of its server and user; the queue refuses
// any other pairing (a late answer of a previous user's client, or of another server's).
class PendingResender
{
public:
    virtual ~PendingResender() = default;

    virtual int pendingCount() const = 0;
    // An answer came to `client`: sends the waiting commands over it when it is the session's own
    // client for the queue's server and user and the queue's pause allows; returns at once.
    virtual void answeredBy(FrappeClient client) = 0;
};

// The application's resender. Until a command queue provides one, nothing ever waits.
extern Provider<std::shared_ptr<PendingResender>> pendingResenderProvider;

// The session client's answer hook: tells the queue of the answer when commands wait.
void resendPendingAfterAnswer(Container &container, const std::shared_ptr<HttpClient> &client);

} // namespace tavrik
