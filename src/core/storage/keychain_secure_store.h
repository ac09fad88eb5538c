#pragma once

#include "core/async/async_lock.h"
#include "core/storage/secret_service_reader.h"
#include "core/storage/secure_store.h"

#include <memory>

#include <string>

namespace tavrik {

// Protected storage through QtKeychain: Windows data protection, the Secret Service on Linux.
// Entries are kept under the application's name and labelled by what they hold, as the
// platform's password manager shows them: "<application>: sign-in" for the server and
// credentials, "<application>: command queue" for the queued commands.
//
// Its requests go to the keyring one at a time. A request to a locked keyring brings up the
// system's unlock prompt: the ones asked for meanwhile (at start, the server address and the
// credentials together) wait for that answer instead of prompting in turn, and when the prompt
// was dismissed they fail with SecureStoreLocked without asking again. A request made after that
// failure was reported asks again.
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
    // The turn of a request asked for now; fails without asking when the keyring stayed locked
    // for a request taken meanwhile.
    QCoro::Task<AsyncLock::Guard> takeTurn(QString key);
    [[noreturn]] void stayedLocked(std::string failure);

    QCoro::Task<std::optional<QString>> readEntry(QString service, QString key);
    QCoro::Task<> writeEntry(QString service, QString key, QString value);
    QCoro::Task<> removeEntry(QString service, QString key);

    QString m_application;
    AsyncLock m_turns;
    // Where the keychain keeps its entries in the Secret Service: reads it answers without
    // loading the keychain's own way there.
    std::unique_ptr<SecretServiceReader> m_directReads;
    // How many requests have found the keyring locked, its prompt dismissed.
    quint64 m_lockedAnswers = 0;
};

} // namespace tavrik
