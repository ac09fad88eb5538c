#pragma once

#include <QString>
#include <QStringView>

#include <chrono>

namespace tavrik {

// What the server announces in its Engine.IO open packet. The server pings every pingInterval
// and expects the answer within pingTimeout; the client counts the link dead when no ping has
// come for both together.
struct EngineIoHandshake
{
    QString sid;
    std::chrono::milliseconds pingInterval{0};
    std::chrono::milliseconds pingTimeout{0};

    std::chrono::milliseconds silenceLimit() const { return pingInterval + pingTimeout; }

    // Throws SocketIoError (Protocol) unless the data is an object with a non-empty "sid" and
    // "pingInterval" and "pingTimeout" numbers of milliseconds from 1 to a day.
    static EngineIoHandshake fromJson(QStringView data);

    friend bool operator==(const EngineIoHandshake &, const EngineIoHandshake &) = default;
};

} // namespace tavrik
