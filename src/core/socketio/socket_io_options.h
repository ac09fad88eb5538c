#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <functional>
#include <utility>

namespace tavrik {

// How a SocketIoClient connects. The durations are settings so that tests can shorten them.
struct SocketIoOptions
{
    // Sent with the websocket handshake; they may carry credentials, so they are never logged.
    QList<std::pair<QByteArray, QByteArray>> extraHeaders;

    // Attempts after a lost or failed connection before giving up; 0 turns reconnection off.
    int reconnectionAttempts = 8;
    // The first delay before an attempt; it doubles with each attempt up to the maximum, and
    // each delay varies randomly by up to this factor either way.
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;

    // From the start of an attempt until the namespace is joined.
    std::chrono::milliseconds connectTimeout{20000};
    // How long an event sent with an acknowledgement waits for it.
    std::chrono::milliseconds ackTimeout{20000};

    // A number in [0, 1) for the delay's variation; the default is the system's generator.
    std::function<double()> random;
};

} // namespace tavrik
