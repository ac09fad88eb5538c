#pragma once

#include "core/auth/auth_credentials.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

class SecureStore;

// Where the signed-in server address and the credentials are kept between runs.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    virtual QCoro::Task<std::optional<QString>> readServerUrl() = 0;
    // Stores the address as given; the caller has normalised it.
    virtual QCoro::Task<> writeServerUrl(QString serverUrl) = 0;
    virtual QCoro::Task<std::optional<AuthCredentials>> read() = 0;
    virtual QCoro::Task<> write(AuthCredentials credentials) = 0;
    // Deletes the credentials only; the server address stays.
    virtual QCoro::Task<> clear() = 0;
};

// The store over the platform's protected storage, under "auth.server" and "auth.credentials".
class SecureCredentialStore : public CredentialStore
{
public:
    static const QString serverKey;
    static const QString credentialsKey;

    explicit SecureCredentialStore(std::shared_ptr<SecureStore> storage);

    QCoro::Task<std::optional<QString>> readServerUrl() override;
    QCoro::Task<> writeServerUrl(QString serverUrl) override;
    // A stored text that is not a JSON object, or not of a known kind, reads as none and
    // stays stored; a known kind with a missing secret raises JsonTypeError.
    QCoro::Task<std::optional<AuthCredentials>> read() override;
    QCoro::Task<> write(AuthCredentials credentials) override;
    QCoro::Task<> clear() override;

private:
    std::shared_ptr<SecureStore> m_storage;
};

extern Provider<std::shared_ptr<CredentialStore>> credentialStoreProvider;

} // namespace tavrik
