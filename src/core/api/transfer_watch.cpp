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
    // latest sign of progress.
    connect(reply, &QNetworkReply::requestSent, this, &TransferWatch::onActivity);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0)
            onActivity();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &TransferWatch::onActivity);
    connect(reply, &QNetworkReply::downloadProgress, this, &TransferWatch::onActivity);
    connect(reply, &QNetworkReply::readyRead, this, &TransferWatch::onActivity);
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_connectTimer.stop();
        m_receiveTimer.stop();
    });
    m_connectTimer.start();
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
