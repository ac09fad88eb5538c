#include "core/updates/package_download.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <memory>

namespace tavrik {

namespace {

// The reply resumes this coroutine from inside its own signal; it may only go later.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

[[noreturn]] void fail(const QString &message)
{
    throw PackageDownloadError(message);
}

// Writes what has arrived and reports it against the announced size. The network stack's own
// progress signal is held back to one per 100 ms of arriving data, so a pause would hide the
// last part that came in.
class PackageWriter
{
public:
    PackageWriter(QSaveFile &file, QNetworkReply &reply, DownloadProgress onProgress)
        : m_file(file)
        , m_reply(reply)
        , m_onProgress(std::move(onProgress))
    {
    }

    bool failed() const { return m_failed; }

    void writeArrived()
    {
        if (m_failed)
            return;
        const QByteArray bytes = m_reply.readAll();
        if (bytes.isEmpty())
            return;
        if (m_file.write(bytes) != bytes.size()) {
            m_failed = true;
            m_reply.abort();
            return;
        }
        m_received += bytes.size();
        const QVariant total = m_reply.header(QNetworkRequest::ContentLengthHeader);
        if (m_onProgress)
            m_onProgress(m_received, total.isValid() ? total.toLongLong() : -1);
    }

private:
    QSaveFile &m_file;
    QNetworkReply &m_reply;
    DownloadProgress m_onProgress;
    qint64 m_received = 0;
    bool m_failed = false;
};

} // namespace

QCoro::Task<> downloadPackage(QUrl url, QString path, DownloadProgress onProgress)
{
    if (url.scheme() != QLatin1String("https"))
        fail(QStringLiteral("The update package is not offered over HTTPS."));

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));

    std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Uncompressed, so the announced size counts the bytes that arrive.
    request.setRawHeader("Accept-Encoding", "identity");
    std::unique_ptr<QNetworkReply, DeleteLater> reply(manager->get(request));

    PackageWriter writer(file, *reply, std::move(onProgress));
    // The connection ends with this frame, whatever way it ends.
    QObject receiver;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &receiver,
                     [&writer] { writer.writeArrived(); });
    if (!reply->isFinished())
        co_await qCoro(reply.get()).waitForFinished();
    writer.writeArrived();

    if (writer.failed())
        fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        fail(QStringLiteral("The download failed (HTTP %1).").arg(status.toInt()));
    if (reply->error() != QNetworkReply::NoError)
        fail(QStringLiteral("The download failed: %1").arg(reply->errorString()));
    if (!file.commit())
        fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace tavrik
