#pragma once

#include "core/storage/secure_store.h"

namespace tavrik {

// Protected storage through QtKeychain: Windows data protection, the Secret Service on Linux.
// Entries are kept under the application's name and labelled by what they hold, as the
// platform's password manager shows them: "<application>: sign-in" for the server and
// credentials, "<application>: command queue" for the queued commands.
class KeychainSecureStore : public SecureStore
{
public:
    explicit KeychainSecureStore(QString application);

    // The service (label) an entry is kept under.
    QString serviceFor(const QString &key) const;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_application;
};

} // namespace tavrik
