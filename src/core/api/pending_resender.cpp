/*
 * Supplies a default resender with nothing waiting, and passes a client's answer on to the
 * resender the container holds, but only when that one reports waiting commands.
 */
#include "core/api/pending_resender.h"

#include "core/state/container.h"

namespace tavrik {

namespace {

class NothingPending : public PendingResender
{
public:
    int pendingCount() const override { return 0; }
    void answeredBy(FrappeClient) override {}
};

} // namespace

Provider<std::shared_ptr<PendingResender>>
    pendingResenderProvider("pendingResender", [](Ref &) -> std::shared_ptr<PendingResender> {
        return std::make_shared<NothingPending>();
    });

void resendPendingAfterAnswer(Container &container, const std::shared_ptr<HttpClient> &client)
{
    const auto resender = container.read(pendingResenderProvider);
    // The provider's value is a pointer that may be null, so it is tested before the count.
    if (!resender || resender->pendingCount() == 0)
        return;
    resender->answeredBy(FrappeClient(client));
}

} // namespace tavrik
