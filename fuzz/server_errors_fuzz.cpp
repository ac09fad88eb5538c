// A failed call's reply as the server sends it: the status and a body from which the failure's
// message (`_server_messages`, else a refusal's `exception`, never a server error's) and code
// (`ai_error_code`) are taken, and the server HTML that is shown as plain text.
//
// Input: the status as decimal text, a record separator (0x1E), then the body.
#include "core/api/frappe_exception.h"
#include "core/api/http_error.h"
#include "core/api/strip_html.h"

#include "fuzz_input.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = bytesOf(data, size);
    const qsizetype separator = input.indexOf('\x1e');
    const int status = separator < 0 ? 500 : input.left(separator).toInt();
    const QByteArray body = separator < 0 ? input : input.mid(separator + 1);

    const HttpError error(HttpErrorKind::BadResponse, QStringLiteral("status %1").arg(status),
                          HttpResponse{status, {}, body});
    try {
        std::rethrow_exception(FrappeException::fromHttpError(error));
    } catch (const FrappeException &failure) {
        require(!failure.code() || !failure.code()->isEmpty(), "a code is never empty");
        // Without `_server_messages` only `exception` could give a 5xx words of the server's:
        // that is the server's internal state, never shown.
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        const QJsonValue said = object.value(QLatin1String("_server_messages"));
        if (status >= 500 && status < 600 && (!said.isString() || said.toString().isEmpty()))
            require(!failure.serverMessage(), "a server error's exception is never its message");
    }

    const QString text = QString::fromUtf8(body);
    removeTags(text);
    stripHtml(text);
    return 0;
}
