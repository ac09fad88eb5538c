#pragma once

#include "core/storage/secret_transport_key.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavrik {

// What is stored under a key: its text, or nothing.
struct StoredEntry
{
    std::optional<QString> text;
};

// Reads an entry the keychain (QtKeychain) keeps in the Secret Service straight over the session
// bus, as the keychain's own lookup finds it: by its key ("user"), its service ("server") and
// its being text ("type" "plaintext"), the secret brought over in an encrypted session of the
// reader's own (SecretKeyExchange).
//
// The keychain reaches the Secret Service through libsecret: loading it, with gio, gobject and
// the rest of their stack, and its key exchange cost a restored start on Linux about as much CPU
// as building the whole window. So the reader answers what it can answer exactly as the keychain
// would: an unlocked entry found, or no entry at all under the key while the default collection
// is unlocked. Everything else (no service, a locked entry or keyring, which needs the unlock
// prompt, an entry kept other than as text, any failure) it leaves to the keychain (nullopt),
// which then decides, prompts and recovers as it always has.
class SecretServiceReader
{
public:
    // Whether the keychain keeps its entries in the Secret Service in this desktop session: it
    // prefers KWallet on a KDE desktop, and may be told which store to use.
    static bool keychainUsesSecretService();

    // Whether the Secret Service's default collection, where entries are kept, is locked. A
    // lookup there whose unlock prompt was dismissed, or could not be shown, finds nothing, as
    // if nothing were stored; only the collection itself tells the two apart. Nullopt when no
    // Secret Service answers (another keyring, or none).
    static QCoro::Task<std::optional<bool>> defaultCollectionLocked();

    QCoro::Task<std::optional<StoredEntry>> read(QString service, QString key);

private:
    struct Session
    {
        QString path;
        SecretTransportKey key;
    };

    // The reader's session, opened at the first read and kept; nullopt when none opens.
    QCoro::Task<std::optional<Session>> session();
    QCoro::Task<std::optional<StoredEntry>> readItem(QString item);

    std::optional<Session> m_session;
};

} // namespace tavrik
