/*
 * Builds the two repositories against a FakeSite and takes apart the requests that site recorded.
 * A repository made here sends its calls to the site's URL; the path constants, decodedJson and
 * formParts then serve to check what arrived. The helpers keep no state between calls, and each
 * repository gets an HTTP client of its own.
 */
#pragma once

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"
#include "features/enquiry_rodo/data/measurement_photo_repository.h"
#include "l10n/lookup_app_localizations.h"

#include "support/fake_site.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QString>

#include <memory>

namespace tavrik::test {

inline std::shared_ptr<HttpClient> httpOf(const FakeSite &site)
{
    HttpClientOptions options;
    options.baseUrl = site.url();
    return HttpClient::create(options);
}

// Both clients over one HTTP client, as the session's providers build them.
inline EnquiryRodoRepository enquiryRepositoryOf(const FakeSite &site)
{
    const auto http = httpOf(site);
    return EnquiryRodoRepository(FrappeClient(http), http);
}

inline MeasurementPhotoRepository photoRepositoryOf(const FakeSite &site,
                                                    const QString &language = "en")
{
    return MeasurementPhotoRepository(FrappeClient(httpOf(site)), lookupAppLocalizations(language));
}

inline const QString capturePath = QStringLiteral("/api/resource/Capture/CAP-1");
inline const QString enquiryPath = QStringLiteral("/api/resource/Opportunity/CRM-OPP-7");
inline const QString commentsPath = QStringLiteral("/api/resource/Comment");
inline const QString quotationsPath = QStringLiteral("/api/resource/Quotation");
inline const QString orderItemsPath = QStringLiteral("/api/resource/Sales Order Item");
inline const QString attachRoute =
    QStringLiteral("/api/method/") + MeasurementPhotoRepository::attachPath;
inline const QString recordRoute =
    QStringLiteral("/api/method/") + EnquiryRodoRepository::recordPath;

// A JSON text the request carried, decoded (a query value or a field).
inline QJsonValue decodedJson(const QString &text)
{
    // QJsonDocument holds an array or an object at the top, so the brackets let a bare value
    // through: 7 is parsed as [7] and comes back as 7. Text that does not parse leaves an empty
    // array, whose first() is an undefined value.
    const QJsonDocument document = QJsonDocument::fromJson("[" + text.toUtf8() + "]");
    return document.array().first();
}

// One part of a multipart body.
struct FormPart
{
    QString name;
    QString fileName; // empty for a text field
    QByteArray bytes;
};

// Walks from delimiter to delimiter and keeps a part only when another delimiter follows it. With
// boundary B, nothing follows the closing --B--, so the loop ends there.
inline QList<FormPart> formParts(const RecordedRequest &request)
{
    const QByteArray contentType = request.header("Content-Type").value_or(QByteArray());
    const QByteArray delimiter = "--" + contentType.mid(contentType.indexOf("boundary=") + 9);
    QList<FormPart> parts;
    qsizetype start = request.body.indexOf(delimiter);
    while (start >= 0) {
        const qsizetype headStart = start + delimiter.size() + 2; // after "\r\n"
        // The line break before a delimiter belongs to the delimiter; searching for both keeps it
        // out of the part's bytes.
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headStart);
        if (next < 0)
            break;
        const qsizetype headEnd = request.body.indexOf("\r\n\r\n", headStart);
        const QByteArray head = request.body.mid(headStart, headEnd - headStart);
        FormPart part;
        // The search for name=" would also match inside filename=", so a part's name has to stand
        // before its filename.
        const auto quoted = [&head](const QByteArray &key) {
            const qsizetype at = head.indexOf(key + "=\"");
            if (at < 0)
                return QString();
            const qsizetype from = at + key.size() + 2;
            return QString::fromUtf8(head.mid(from, head.indexOf('"', from) - from));
        };
        part.name = quoted("name");
        part.fileName = quoted("filename");
        part.bytes = request.body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        // Steps over the line break, so that start is again at the delimiter's first dash.
        start = next + 2;
    }
    return parts;
}

} // namespace tavrik::test
