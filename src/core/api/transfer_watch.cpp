#include "core/api/transfer_watch.h"

#include <QNetworkReply>

namespace tavrik {

TransferWatch::TransferWatch(QNetworkReply *reply, std::chrono::milliseconds connectTimeout,
                             std::chrono::milliseconds receiveTimeout)
    : m_reply(reply)
{
    // Coarse timers may fire early; a time-out that ends a request must not.
    for (QTimer *timer : {&m_connectTimer, &m_receiveTimer}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    m_connectTimer.setInterval(connectTimeout);
    m_receiveTimer.setInterval(receiveTimeout);
    connect(&m_connectTimer, &QTimer::timeout, this,
            [this] { expire(HttpErrorKind::ConnectTimeout); });
    connect(&m_receiveTimer, &QTimer::timeout, this,
            [this] { expire(HttpErrorKind::ReceiveTimeout); });

    // Any of these means the connection stands; the receive time-out then counts from the
    // latest sign of progress. All but an empty download report and the end of a handshake
    // mean the request went out.
    const auto progress = [this] {
        m_sawProgress = true;
        onActivity();
    };
    connect(reply, &QNetworkReply::requestSent, this, progress);
    connect(reply, &QNetworkReply::uploadProgress, this, [progress](qint64 sent, qint64) {
        if (sent > 0)
            progress();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, progress);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, progress](qint64 received, qint64) {
                if (received > 0)
                    progress();
                else
                    onActivity();
            });
    connect(reply, &QNetworkReply::readyRead, this, progress);
    connect(reply, &QNetworkReply::socketStartedConnecting, this,
            [this] { m_startedSocket = true; });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        m_encrypted = true;
        onActivity();
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_connectTimer.stop();
        m_receiveTimer.stop();
    });
    m_connectTimer.start();
}

std::optional<bool> TransferWatch::mayHaveArrived(bool bodiless) const
{
    if (m_sawProgress)
        return true;
    if (!bodiless)
        return false;
    if (m_encrypted || !m_startedSocket)
        return true;
    if (m_reply->request().url().scheme() == QLatin1String("https"))
        return false; // its connection never became secure, so nothing was sent on it
    return std::nullopt;
}

void TransferWatch::onActivity()
{
    if (m_expired || m_reply->isFinished())
        return;
    m_connectTimer.stop();
    m_receiveTimer.start();
}

void TransferWatch::expire(HttpErrorKind kind)
{
    if (m_expired || m_reply->isFinished())
        return;
    m_expired = kind;
    m_connectTimer.stop();
    m_receiveTimer.stop();
    m_reply->abort();
}

} // namespace tavrik
