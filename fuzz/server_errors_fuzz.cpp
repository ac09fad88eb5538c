// A failed call's reply as the server sends it: the status and a body from which the failure's
// message (`_server_messages`, else a refusal's `exception`, never a server error's) and code
// (`ai_error_code`) are taken, and the server HTML that is shown as plain words.
//
// Input: the status as decimal text, a record separator (0x1E), then the body; or the status, the
// value of a Retry-After header and the body, each after a separator. A unit separator (0x1F)
// inside the Retry-After value starts the value of the reply's Date header.
#include "core/api/frappe_exception.h"
#include "core/api/http_error.h"
#include "core/api/strip_html.h"

#include "fuzz_input.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = bytesOf(data, size);
    const qsizetype separator = input.indexOf('\x1e');
    const int status = separator < 0 ? 500 : input.left(separator).toInt();
    QByteArray body = separator < 0 ? input : input.mid(separator + 1);
    HttpHeaders headers;
    QByteArray retryAfter;
    std::optional<QByteArray> date;
    if (const qsizetype second = body.indexOf('\x1e'); separator >= 0 && second >= 0) {
        retryAfter = body.left(second);
        if (const qsizetype unit = retryAfter.indexOf('\x1f'); unit >= 0) {
            date = retryAfter.mid(unit + 1);
            retryAfter.truncate(unit);
        }
        headers.append({"Retry-After", retryAfter});
        if (date)
            headers.append({"Date", *date});
        body = body.mid(second + 1);
    }

    const HttpError error(HttpErrorKind::BadResponse, QStringLiteral("status %1").arg(status),
                          HttpResponse{status, headers, body});
    try {
        std::rethrow_exception(FrappeException::fromHttpError(error));
    } catch (const FrappeException &failure) {
        // However far a header says, the wait asked for is never negative and at most a day.
        if (const auto *busy = dynamic_cast<const TooManyRequestsFailure *>(&failure);
            busy && busy->retryAfter()) {
            require(busy->retryAfter()->count() >= 0 && busy->retryAfter()->count() <= 24 * 60 * 60,
                    "a busy server's wait lies within a day");
            // A date is measured from the reply's own Date: the moment it was sent is no wait.
            const QByteArray asked = retryAfter.trimmed();
            const bool secondsGiven = std::all_of(asked.cbegin(), asked.cend(),
                                                  [](char c) { return c >= '0' && c <= '9'; });
            if (date && *date == retryAfter && !secondsGiven)
                require(busy->retryAfter()->count() == 0, "a date the reply was sent at is now");
        }
        require(!failure.code() || !failure.code()->isEmpty(), "a code is never empty");
        // Without `_server_messages` only `exception` could give a 5xx words of the server's:
        // that is the server's internal state, never shown.
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        const QJsonValue said = object.value(QLatin1String("_server_messages"));
        if (status >= 500 && status < 600 && (!said.isString() || said.toString().isEmpty()))
            require(!failure.serverMessage(), "a server error's exception is never its message");
    }

    const QString text = QString::fromUtf8(body);
    const QString words = plainWords(text);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Only an entity ("&lt;b&gt;") can write a tag's characters into plain words.
    if (!text.contains(QLatin1Char('&')))
        require(!tag.match(words).hasMatch(), "no tag is left in plain words");
    require(words == words.trimmed() && !words.contains(QLatin1String("\n\n")),
            "plain words are trimmed, without empty lines");
    return 0;
}
