/*
 * Defaults for giving up a session: an implementation whose two operations complete at once
 * without doing anything, and a wait of at most 3000 ms for one that has writes to send.
 */
#include "core/auth/waiting_writes.h"

namespace tavrik {

namespace {

class NothingWaits : public WaitingWrites
{
public:
    QCoro::Task<> sendNow(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<> keepForNextSignIn() override { co_return; }
};

} // namespace

Provider<std::shared_ptr<WaitingWrites>>
    waitingWritesProvider("waitingWrites", [](Ref &) -> std::shared_ptr<WaitingWrites> {
        return std::make_shared<NothingWaits>();
    });

Provider<std::chrono::milliseconds> waitingWritesLimitProvider("waitingWritesLimit", [](Ref &) {
    return std::chrono::milliseconds(3000);
});

} // namespace tavrik
