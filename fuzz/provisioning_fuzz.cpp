// The two provisioning calls of a freshly installed server, answered by any server: whether it
// is claimed, and the answer to claiming it, in a success or in an error answer. A failure is
// a refusal of the claim or one of the FrappeException kinds; nothing else may escape.
//
// Input: the status, the Set-Cookie values (one per line) and the body, each after a record
// separator (0x1E).
#include "core/api/frappe_exception.h"
#include "features/auth/data/provisioning_repository.h"
#include "features/auth/domain/claim_refusal_exception.h"

#include "canned_http_client.h"
#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<HttpResponse> answer = cannedResponseOf(recordsOf(data, size));
    const std::shared_ptr<CannedHttpClient> &client = CannedHttpClient::instance();
    client->answerWith(answer);
    const ProvisioningRepository repository(client);
    const QString server = QStringLiteral("https://erp.example.com/app");

    try {
        const ProvisioningStatus status = finishedNow(repository.checkStatus(server));
        // Only a server that answers, and says so in words, is unclaimed.
        require(status.claimed || (answer && answer->status >= 200 && answer->status < 300),
                "a server is unclaimed only by its own answer");
    } catch (const FrappeException &) {
    }
    try {
        finishedNow(repository.claim(server, QStringLiteral("ABCD-1234"), QStringLiteral("Co"),
                                     QStringLiteral("ru"), QStringLiteral("owner@example.com"),
                                     QStringLiteral("Owner"), QStringLiteral("secret")));
        require(answer && answer->status >= 200 && answer->status < 300,
                "a claim is accepted only by a success answer");
    } catch (const ClaimRefusalException &) {
        require(answer.has_value(), "a refusal is the server's answer");
    } catch (const FrappeException &) {
    }
    return 0;
}
