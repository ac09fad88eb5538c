#pragma once

#include "core/api/http_client.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <initializer_list>

namespace tavrik::test {

// Whether every request a client has started has ended or is held by one of the sites (kept
// waiting or half answered). What the sites recorded is then everything sent so far: a write
// leaves through the network layer's own thread, so a few event-loop passes after a press do
// not show whether it went out.
inline bool requestsSettled(std::initializer_list<const FakeSite *> sites)
{
    int held = 0;
    for (const FakeSite *site : sites)
        held += site->stalledCount() + site->partialCount();
    return HttpClient::requestsUnderway() == held;
}

// Waits until the requests started so far have settled, and stay settled while what their
// answers queued (a read after a write, a hook run on the next turn) has run too. False after
// the time-out, which only bounds a hang.
inline bool waitUntilSettled(std::initializer_list<const FakeSite *> sites, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    const auto settled = [sites] { return requestsSettled(sites); };
    do {
        if (!waitUntil(settled, int(deadline.remainingTime())))
            return false;
        drainEvents(5);
    } while (!settled() && !deadline.hasExpired());
    return settled();
}

inline bool waitUntilSettled(const FakeSite &site, int timeoutMs = 30000)
{
    return waitUntilSettled({&site}, timeoutMs);
}

} // namespace tavrik::test
