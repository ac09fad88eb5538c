// The signed-in user's credentials as protected storage hands them back.
#include "core/api/json_type_error.h"
#include "core/auth/credential_store.h"
#include "core/storage/secure_store.h"

#include "fuzz_input.h"

#include <QJsonDocument>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

// Answers at once with the input under the credentials' key.
class StoredEntry : public SecureStore
{
public:
    explicit StoredEntry(QString text)
        : m_text(std::move(text))
    {
    }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (key == SecureCredentialStore::credentialsKey)
            co_return m_text;
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<> remove(QString) override { co_return; }

private:
    QString m_text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    SecureCredentialStore store(std::make_shared<StoredEntry>(textOf(data, size)));
    std::optional<AuthCredentials> credentials;
    try {
        credentials = finishedNow(store.read());
    } catch (const JsonTypeError &) {
        return 0;
    }
    if (!credentials)
        return 0;
    credentials->header();
    // Written back after a sign-in with a new user name, they read the same.
    const AuthCredentials rebound = credentials->rebound(credentials->user());
    require(rebound == *credentials, "credentials rebound to their own user are unchanged");
    const QJsonDocument stored = QJsonDocument::fromJson(rebound.toJsonText());
    require(AuthCredentials::fromJson(stored.object()) == rebound,
            "stored credentials read back the same");
    return 0;
}
