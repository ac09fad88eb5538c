#pragma once

#include "core/api/http_client.h"
#include "core/state/provider.h"
#include "features/auth/domain/claim_result.h"
#include "features/auth/domain/provisioning_status.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavrik {

// The two provisioning calls of a freshly installed server: is it claimed, and claim it. They
// go over the plain client to the root of the address the caller passes (scheme, host and port
// only), so they work before anybody is signed in and against any server.
class ProvisioningRepository
{
public:
    explicit ProvisioningRepository(std::shared_ptr<HttpClient> http);

    // Claimed for an empty address (nothing is sent), for a server without the provisioning
    // method (HTTP 404) and for a reply that says nothing usable. Other failures arrive as
    // FrappeException kinds.
    QCoro::Task<ProvisioningStatus> checkStatus(QString serverUrl) const;

    // Fails with ClaimAlreadyClaimedException or ClaimCodeRefusedException when the server
    // refuses (by HTTP 409 / 403 or by a `status` word, in a success or an error answer), with
    // ServerFailure "Invalid response from server" for a reply that is not a JSON object, and
    // with a FrappeException kind for any other failure. The password is sent as typed.
    QCoro::Task<ClaimResult> claim(QString serverUrl, QString code, QString company,
                                   QString language, QString ownerEmail, QString ownerName,
                                   QString ownerPassword) const;

    friend bool operator==(const ProvisioningRepository &,
                           const ProvisioningRepository &) = default;

private:
    std::shared_ptr<HttpClient> m_http;
};

extern Provider<ProvisioningRepository> provisioningRepositoryProvider;

} // namespace tavrik
