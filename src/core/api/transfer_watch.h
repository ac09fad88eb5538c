#pragma once

#include "core/api/http_error.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class QNetworkReply;

namespace tavrik {

// Runs the connect and receive time-outs of one request. The network stack has no connect
// time-out, and its own transfer time-out ends a reply as "cancelled"; here an expiry aborts
// the reply and is remembered, so the client reports it as the time-out it was.
class TransferWatch : public QObject
{
public:
    TransferWatch(QNetworkReply *reply, std::chrono::milliseconds connectTimeout,
                  std::chrono::milliseconds receiveTimeout);

    // The time-out that ended the transfer, if one did.
    std::optional<HttpErrorKind> expired() const { return m_expired; }
    // Whether the server may have read the request: a part of it went out or an answer began.
    // A request without body gives no sign of going out: it went on a connection already open
    // (no socket was started for it) or once its new encrypted connection stood; on a new plain
    // connection nothing tells (none).
    std::optional<bool> mayHaveArrived(bool bodiless) const;

private:
    void onActivity();
    void expire(HttpErrorKind kind);

    QNetworkReply *m_reply;
    QTimer m_connectTimer;
    QTimer m_receiveTimer;
    std::optional<HttpErrorKind> m_expired;
    bool m_sawProgress = false;
    bool m_startedSocket = false;
    bool m_encrypted = false;
};

} // namespace tavrik
