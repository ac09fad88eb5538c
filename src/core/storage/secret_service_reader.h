#pragma once

#include "core/storage/secret_transport_key.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QDBusMessage;

namespace tavrik {

// Reads an entry the keychain (QtKeychain) keeps in the Secret Service straight over the session
// bus, as the keychain's own lookup finds it: by its key ("user"), its service ("server") and
// its being text ("type" "plaintext"), the secret brought over in an encrypted session of the
// reader's own (SecretKeyExchange).
//
// The keychain reaches the Secret Service through libsecret: loading it, with gio, gobject and
// the rest of their stack, and its key exchange cost a restored start on Linux about as much CPU
// as building the whole window. So the reader answers only what it can answer exactly as the
// keychain would, an unlocked entry found; everything else (no service, a locked entry, which
// needs the unlock prompt, nothing found, any failure) it leaves to the keychain (nullopt),
// which then decides, prompts and recovers as it always has.
class SecretServiceReader
{
public:
    // Whether the keychain keeps its entries in the Secret Service in this desktop session: it
    // prefers KWallet on a KDE desktop, and may be told which store to use.
    static bool keychainUsesSecretService();

    QCoro::Task<std::optional<QString>> read(QString service, QString key);

private:
    struct Session
    {
        QString path;
        SecretTransportKey key;
    };

    // The reader's session, opened at the first read and kept; nullopt when none opens.
    QCoro::Task<std::optional<Session>> session();
    QCoro::Task<std::optional<QString>> findUnlocked(QString service, QString key);

    std::optional<Session> m_session;
};

// A call to the Secret Service over the session bus, answered within two seconds: the reply, or
// the error that stood for it.
QCoro::Task<QDBusMessage> askSecretService(QDBusMessage call);

} // namespace tavrik
