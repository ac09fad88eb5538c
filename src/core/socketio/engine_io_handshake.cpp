#include "core/socketio/engine_io_handshake.h"

#include "core/socketio/socket_io_error.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tavrik {

namespace {

[[noreturn]] void invalidHandshake(const QString &what)
{
    throw SocketIoError(SocketIoError::Kind::Protocol,
                        QStringLiteral("invalid Engine.IO handshake: ") + what);
}

std::chrono::milliseconds positiveDuration(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    const double ms = value.toDouble(-1);
    // Under 1 ms would become a zero interval, which the timers read as "fire at once"; the
    // upper bound keeps the timers that use it from overflowing.
    if (!value.isDouble() || ms < 1 || ms > 24.0 * 3600 * 1000)
        invalidHandshake(key + QStringLiteral(" is not a number of milliseconds from 1 to a day"));
    return std::chrono::milliseconds(static_cast<qint64>(ms));
}

} // namespace

EngineIoHandshake EngineIoHandshake::fromJson(QStringView data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    if (!document.isObject())
        invalidHandshake(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    const QString sid = object.value(QLatin1String("sid")).toString();
    if (sid.isEmpty())
        invalidHandshake(QStringLiteral("no session id"));
    return {sid, positiveDuration(object, QStringLiteral("pingInterval")),
            positiveDuration(object, QStringLiteral("pingTimeout"))};
}

} // namespace tavrik
