/*
 * Keeps the server address and the credentials as two separate texts in a SecureStore. Credentials
 * are written with AuthCredentials::toJsonText and read back with fromJson, so their format is
 * decided in that class and not here. Nothing is cached: each call goes to the storage.
 */
#include "core/auth/credential_store.h"

#include "core/storage/secure_store.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace tavrik {

// These names identify entries that outlive the program; after a change to one, its earlier value
// is no longer found.
const QString SecureCredentialStore::serverKey = QStringLiteral("auth.server");
const QString SecureCredentialStore::credentialsKey = QStringLiteral("auth.credentials");

SecureCredentialStore::SecureCredentialStore(std::shared_ptr<SecureStore> storage)
    : m_storage(std::move(storage))
{
}

QCoro::Task<std::optional<QString>> SecureCredentialStore::readServerUrl()
{
    co_return co_await m_storage->read(serverKey);
}

QCoro::Task<> SecureCredentialStore::writeServerUrl(QString serverUrl)
{
    co_await m_storage->write(serverKey, serverUrl);
}

QCoro::Task<std::optional<AuthCredentials>> SecureCredentialStore::read()
{
    const auto stored = co_await m_storage->read(credentialsKey);
    if (!stored)
        co_return std::nullopt;
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    // Damaged text counts as no credentials, so the parse error goes no further than this.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        co_return std::nullopt;
    co_return AuthCredentials::fromJson(document.object());
}

QCoro::Task<> SecureCredentialStore::write(AuthCredentials credentials)
{
    co_await m_storage->write(credentialsKey, QString::fromUtf8(credentials.toJsonText()));
}

QCoro::Task<> SecureCredentialStore::clear()
{
    co_await m_storage->remove(credentialsKey);
}

Provider<std::shared_ptr<CredentialStore>>
    credentialStoreProvider("credentialStore", [](Ref &ref) -> std::shared_ptr<CredentialStore> {
        return std::make_shared<SecureCredentialStore>(ref.watch(secureStoreProvider));
    });

} // namespace tavrik
