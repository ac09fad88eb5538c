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

// The items a search found, as the service splits them.
struct Matches
{
    QStringList unlocked;
    QStringList locked;
};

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

// A call to the Secret Service over the session bus, answered within two seconds: the reply, or
// the error that stood for it.
QCoro::Task<QDBusMessage> askSecretService(QDBusMessage call)
{
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 2000);
    co_await pending;
    co_return pending.reply();
}

// Whether the collection at that path says it is locked; nullopt when it gave no answer.
QCoro::Task<std::optional<bool>> collectionLocked(QString collection)
{
    QDBusMessage getLocked = QDBusMessage::createMethodCall(
        serviceName, collection, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    getLocked << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    QCoro::Task<QDBusMessage> asking = askSecretService(getLocked);
    const QDBusMessage locked = co_await std::move(asking);
    if (!answered(locked, QLatin1String("v")))
        co_return std::nullopt;
    const QVariant value = locked.arguments().constFirst().value<QDBusVariant>().variant();
    if (value.typeId() != QMetaType::Bool)
        co_return std::nullopt;
    co_return value.toBool();
}

// The items whose attributes hold all of these; nullopt when the service gave no answer.
QCoro::Task<std::optional<Matches>> search(Attributes attributes)
{
    [[maybe_unused]] static const QMetaType registered = qDBusRegisterMetaType<Attributes>();
    QDBusMessage call = serviceCall(QStringLiteral("SearchItems"));
    call << QVariant::fromValue(attributes);
    QCoro::Task<QDBusMessage> asking = askSecretService(call);
    const QDBusMessage found = co_await std::move(asking);
    if (!answered(found, QLatin1String("aoao")))
        co_return std::nullopt;
    const auto paths = [&found](int index) {
        QStringList list;
        for (const QDBusObjectPath &path :
             qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(index)))
            list.append(path.path());
        return list;
    };
    co_return Matches{paths(0), paths(1)};
}

} // namespace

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

QCoro::Task<std::optional<bool>> SecretServiceReader::defaultCollectionLocked()
{
    // Asked in one call through the alias's own path; a service that does not serve that path
    // is asked which collection the alias names first.
    QCoro::Task<std::optional<bool>> askingByAlias =
        collectionLocked(QStringLiteral("/org/freedesktop/secrets/aliases/default"));
    const std::optional<bool> lockedByAlias = co_await std::move(askingByAlias);
    if (lockedByAlias)
        co_return lockedByAlias;
    QDBusMessage readAlias = serviceCall(QStringLiteral("ReadAlias"));
    readAlias << QStringLiteral("default");
    QCoro::Task<QDBusMessage> askingAlias = askSecretService(readAlias);
    const QDBusMessage alias = co_await std::move(askingAlias);
    if (!answered(alias, QLatin1String("o")))
        co_return std::nullopt;
    const QString collection = alias.arguments().constFirst().value<QDBusObjectPath>().path();
    if (collection.isEmpty() || collection == QLatin1String("/"))
        co_return std::nullopt;
    QCoro::Task<std::optional<bool>> asking = collectionLocked(collection);
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<StoredEntry>> SecretServiceReader::read(QString service, QString key)
{
    // Found as the keychain's own lookup finds a text: by key, service and kind.
    QCoro::Task<std::optional<Matches>> searching =
        search({{QStringLiteral("user"), key},
                {QStringLiteral("server"), service},
                {QStringLiteral("type"), QStringLiteral("plaintext")}});
    const std::optional<Matches> texts = co_await std::move(searching);
    if (!texts)
        co_return std::nullopt;
    if (!texts->unlocked.isEmpty()) {
        QCoro::Task<std::optional<StoredEntry>> reading = readItem(texts->unlocked.constFirst());
        co_return co_await std::move(reading);
    }
    if (!texts->locked.isEmpty())
        co_return std::nullopt;
    // Nothing of any kind under the key, in a keyring that is open: what the keychain would
    // find too. In a locked one its lookup would find nothing either, without telling why.
    QCoro::Task<std::optional<Matches>> searchingAll =
        search({{QStringLiteral("user"), key}, {QStringLiteral("server"), service}});
    const std::optional<Matches> any = co_await std::move(searchingAll);
    if (!any || !any->unlocked.isEmpty() || !any->locked.isEmpty())
        co_return std::nullopt;
    QCoro::Task<std::optional<bool>> checking = defaultCollectionLocked();
    const std::optional<bool> locked = co_await std::move(checking);
    if (locked != false)
        co_return std::nullopt;
    co_return StoredEntry{};
}

QCoro::Task<std::optional<StoredEntry>> SecretServiceReader::readItem(QString item)
{
    QCoro::Task<std::optional<Session>> opening = session();
    const std::optional<Session> open = co_await std::move(opening);
    if (!open)
        co_return std::nullopt;
    QDBusMessage getSecret = QDBusMessage::createMethodCall(
        serviceName, item, QStringLiteral("org.freedesktop.Secret.Item"),
        QStringLiteral("GetSecret"));
    getSecret << QVariant::fromValue(QDBusObjectPath(open->path));
    QCoro::Task<QDBusMessage> asking = askSecretService(getSecret);
    const QDBusMessage reply = co_await std::move(asking);
    try {
        if (!answered(reply, QLatin1String("(oayays)")))
            throw SecretTransportError("secret transport: no secret in the reply");
        const TransportedSecret secret = secretOf(reply);
        co_return StoredEntry{QString::fromUtf8(open->key.decrypt(secret.iv, secret.value))};
    } catch (const SecretTransportError &) {
        // A service that restarted meanwhile knows the session no more: the next read opens
        // another.
        m_session.reset();
        co_return std::nullopt;
    }
}

} // namespace tavrik
#endif
