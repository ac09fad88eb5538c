#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <stdexcept>

namespace tavrik {

// Why a package did not arrive complete; its text is shown to the user as it is.
class PackageDownloadError : public std::runtime_error
{
public:
    explicit PackageDownloadError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// Called with the bytes received so far and the announced total (-1 when unknown).
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// Downloads a package over HTTPS only (redirects to plain HTTP are refused) into `path`. The
// bytes go to a temporary file beside it that takes the final name only once the download is
// complete, so an interrupted download never leaves a file under that name.
QCoro::Task<> downloadPackage(QUrl url, QString path, DownloadProgress onProgress);

} // namespace tavrik
