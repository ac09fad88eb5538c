#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>

#include "private_keyring.h"

// A secret as the Secret Service passes it: (session, parameters, value, content type).
struct SecretServiceSecret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};
Q_DECLARE_METATYPE(SecretServiceSecret)

inline QDBusArgument &operator<<(QDBusArgument &argument, const SecretServiceSecret &secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument &operator>>(const QDBusArgument &argument, SecretServiceSecret &secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

namespace tavrik::test {

// Locks and unlocks the login keyring of the private keyring session of scripts/test (whose
// password is "ci-password"), as a user's screen lock or keyring manager does. Only for tests
// that run in that session (support/private_keyring.h).
class KeyringLock
{
public:
    static inline const QString service = QStringLiteral("org.freedesktop.secrets");
    static inline const QString login = QStringLiteral("/org/freedesktop/secrets/collection/login");

    // Has the keyring alone until `unlock` (KeyringTurn): no test running beside it meets it
    // locked.
    static bool lock()
    {
        KeyringTurn::takeAlone();
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
        call << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(login)});
        return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
    }

    // Without a prompt: with the keyring's password, through gnome-keyring's own interface.
    static bool unlock(const QByteArray &password = "ci-password")
    {
        qDBusRegisterMetaType<SecretServiceSecret>();
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDBusMessage open = QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("OpenSession"));
        open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
        const QDBusMessage opened = bus.call(open);
        if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2) {
            KeyringTurn::share();
            return false;
        }
        const QDBusObjectPath session = opened.arguments().at(1).value<QDBusObjectPath>();
        QDBusMessage unlock = QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
            QStringLiteral("UnlockWithMasterPassword"));
        unlock << QVariant::fromValue(QDBusObjectPath(login))
               << QVariant::fromValue(
                      SecretServiceSecret{session, {}, password, QStringLiteral("text/plain")});
        const bool unlocked = bus.call(unlock).type() == QDBusMessage::ReplyMessage;
        KeyringTurn::share();
        return unlocked;
    }
};

} // namespace tavrik::test
