// The account calls made before or outside a session, answered by any server: the login's
// Set-Cookie values and the session identifier taken from them, the signed-in user's name, the
// generated API keys, the session check, and the replies of the one-time codes, the company
// registration and the invitations. A failure is one of the FrappeException kinds or a
// JsonTypeError for a reply of the wrong shape; nothing else may escape.
//
// Input: the status, the Set-Cookie values (one per line) and the body, each after a record
// separator (0x1E); every request of a call gets that same answer.
#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "core/auth/auth_repository.h"

#include "canned_http_client.h"
#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

const QString serverUrl = QStringLiteral("https://erp.example.com/");
const QString login = QStringLiteral("user@example.com");

// Runs one call; its declared failures end it, anything else escapes as a finding.
template<typename Call> void declared(Call call)
{
    try {
        call();
    } catch (const FrappeException &) {
    } catch (const JsonTypeError &) {
    }
}

void readSid(const QList<QByteArray> &cookies)
{
    const std::optional<QString> sid = AuthRepository::sidFrom(cookies);
    if (!sid)
        return;
    require(!sid->isEmpty() && *sid != QLatin1String("Guest"), "a session is never the guest's");
    require(!sid->contains(QLatin1Char(';')), "a session identifier is one piece of a cookie");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> records = recordsOf(data, size);
    const std::optional<HttpResponse> answer = cannedResponseOf(records);
    if (answer)
        readSid(answer->headerValues("set-cookie"));
    const std::shared_ptr<CannedHttpClient> &client = CannedHttpClient::instance();
    client->answerWith(answer);
    const AuthRepository repository(client);

    declared([&] {
        const AuthCredentials credentials =
            finishedNow(repository.signIn(serverUrl, QStringLiteral("secret"), login));
        require(!credentials.user().isEmpty(), "a signed-in user has a name");
        if (const SessionCredentials *session = credentials.asSession())
            require(AuthRepository::sidFrom(answer->headerValues("set-cookie")) == session->sid,
                    "a session signs in with the identifier the login set");
    });
    declared([&] {
        const QString user = finishedNow(
            repository.verify(serverUrl, SessionCredentials{login, QStringLiteral("sid")}));
        require(!user.isEmpty() && user != QLatin1String("Guest"), "a checked session has a user");
    });
    // Signing out never fails, whatever the server answers.
    finishedNow(repository.signOut(serverUrl, SessionCredentials{login, QStringLiteral("sid")}));
    declared([&] { finishedNow(repository.requestOtp(serverUrl, QStringLiteral("+7 701"))); });
    declared([&] {
        finishedNow(repository.verifyOtp(serverUrl, QStringLiteral("1234"),
                                         QStringLiteral("+7 701"), QStringLiteral("s")));
    });
    declared([&] {
        const QJsonObject accepted = finishedNow(repository.registerCompany(
            serverUrl, QStringLiteral("Company"), login, QStringLiteral("Owner"),
            QStringLiteral("secret"), QStringLiteral("+7 701")));
        require(accepted.isEmpty() ||
                    accepted.value(QLatin1String("status")) == QLatin1String("ok"),
                "a registration is accepted only with the word ok");
    });
    declared([&] { finishedNow(repository.getInvitationInfo(serverUrl, QStringLiteral("t"))); });
    declared([&] {
        finishedNow(repository.acceptInvitation(serverUrl, QStringLiteral("Name"),
                                                QStringLiteral("+7 701"), QStringLiteral("t")));
    });
    return 0;
}
