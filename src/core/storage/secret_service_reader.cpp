#include "core/storage/secret_service_reader.h"

#ifdef TAVRIK_SECRET_SERVICE
#include "core/storage/secret_key_exchange.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>

namespace tavrik {

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.secrets");
const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");

using Attributes = QMap<QString, QString>;

QDBusMessage serviceCall(const QString &method)
{
    return QDBusMessage::createMethodCall(serviceName, servicePath, serviceInterface, method);
}

bool answered(const QDBusMessage &reply, QLatin1String signature)
{
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == signature;
}

// The secret of a GetSecret reply: (session, parameters, value, content type).
struct TransportedSecret
{
    QDBusObjectPath session;
    QByteArray iv;
    QByteArray value;
    QString contentType;
};

TransportedSecret secretOf(const QDBusMessage &reply)
{
    TransportedSecret secret;
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginStructure();
    argument >> secret.session >> secret.iv >> secret.value >> secret.contentType;
    argument.endStructure();
    return secret;
}

} // namespace

QCoro::Task<QDBusMessage> askSecretService(QDBusMessage call)
{
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 2000);
    co_await pending;
    co_return pending.reply();
}

bool SecretServiceReader::keychainUsesSecretService()
{
    const QByteArray chosen = qgetenv("QTKEYCHAIN_BACKEND");
    if (!chosen.isEmpty())
        return chosen == "libsecret";
    // As the keychain tells a KDE desktop: by the desktop it names, then the session, then the
    // session's own marker.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    if (desktop == "GNOME" || desktop == "Unity" || desktop == "XFCE")
        return true;
    if (desktop == "KDE")
        return false;
    const QByteArray session = qgetenv("DESKTOP_SESSION");
    if (session == "kde" || session == "kde4")
        return false;
    if (session == "gnome" || session.contains("xfce") || session == "xubuntu" ||
        !qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"))
        return true;
    return qEnvironmentVariableIsEmpty("KDE_FULL_SESSION");
}

QCoro::Task<std::optional<SecretServiceReader::Session>> SecretServiceReader::session()
{
    // Handed on as a copy: the task's promise moves from what it is given.
    if (m_session)
        co_return std::optional<Session>(m_session);
    const SecretKeyExchange exchange;
    QDBusMessage open = serviceCall(QStringLiteral("OpenSession"));
    open << QStringLiteral("dh-ietf1024-sha256-aes128-cbc-pkcs7")
         << QVariant::fromValue(QDBusVariant(exchange.publicKey()));
    QCoro::Task<QDBusMessage> asking = askSecretService(open);
    const QDBusMessage opened = co_await std::move(asking);
    if (!answered(opened, QLatin1String("vo")))
        co_return std::nullopt;
    const QVariant theirs = opened.arguments().at(0).value<QDBusVariant>().variant();
    if (theirs.typeId() != QMetaType::QByteArray)
        co_return std::nullopt;
    try {
        m_session = Session{opened.arguments().at(1).value<QDBusObjectPath>().path(),
                            exchange.agree(theirs.toByteArray())};
    } catch (const SecretTransportError &) {
        co_return std::nullopt;
    }
    co_return std::optional<Session>(m_session);
}

QCoro::Task<std::optional<QString>> SecretServiceReader::findUnlocked(QString service, QString key)
{
    [[maybe_unused]] static const QMetaType registered = qDBusRegisterMetaType<Attributes>();
    QDBusMessage search = serviceCall(QStringLiteral("SearchItems"));
    search << QVariant::fromValue(
        Attributes{{QStringLiteral("user"), key},
                   {QStringLiteral("server"), service},
                   {QStringLiteral("type"), QStringLiteral("plaintext")}});
    QCoro::Task<QDBusMessage> asking = askSecretService(search);
    const QDBusMessage found = co_await std::move(asking);
    if (!answered(found, QLatin1String("aoao")))
        co_return std::nullopt;
    const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().constFirst());
    if (unlocked.isEmpty())
        co_return std::nullopt;
    co_return unlocked.constFirst().path();
}

QCoro::Task<std::optional<QString>> SecretServiceReader::read(QString service, QString key)
{
    QCoro::Task<std::optional<Session>> opening = session();
    const std::optional<Session> open = co_await std::move(opening);
    if (!open)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> finding = findUnlocked(service, key);
    const std::optional<QString> item = co_await std::move(finding);
    if (!item)
        co_return std::nullopt;
    QDBusMessage getSecret = QDBusMessage::createMethodCall(
        serviceName, *item, QStringLiteral("org.freedesktop.Secret.Item"),
        QStringLiteral("GetSecret"));
    getSecret << QVariant::fromValue(QDBusObjectPath(open->path));
    QCoro::Task<QDBusMessage> asking = askSecretService(getSecret);
    const QDBusMessage reply = co_await std::move(asking);
    try {
        if (!answered(reply, QLatin1String("(oayays)")))
            throw SecretTransportError("secret transport: no secret in the reply");
        const TransportedSecret secret = secretOf(reply);
        co_return QString::fromUtf8(open->key.decrypt(secret.iv, secret.value));
    } catch (const SecretTransportError &) {
        // A service that restarted meanwhile knows the session no more: the next read opens
        // another.
        m_session.reset();
        co_return std::nullopt;
    }
}

} // namespace tavrik
#endif
