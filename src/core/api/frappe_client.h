#pragma once

#include "core/api/frappe_query.h"
#include "core/api/http_client.h"
#include "core/api/method_params.h"
#include "core/json/json_row_stream.h"
#include "core/json/ordered_json_value.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

// The one way repositories talk to the company's server: whitelisted methods under
// /api/method/, resource lists and documents under /api/resource/, pending-action methods and
// uploads. Every transport or HTTP failure is raised as a FrappeException kind.
class FrappeClient
{
public:
    explicit FrappeClient(std::shared_ptr<HttpClient> http);

    const std::shared_ptr<HttpClient> &http() const { return m_http; }

    // POST with `params` as JSON body (none when absent), or GET with them as query. The path
    // is appended as it is. Returns the whole reply object.
    QCoro::Task<QJsonObject> callMethod(QString path, std::optional<MethodParams> params = {},
                                        bool post = false) const;
    // The same, with the reply's objects in the order the server wrote their keys, for what is
    // shown in that order.
    QCoro::Task<OrderedJsonValue> callMethodInOrder(QString path,
                                                    std::optional<MethodParams> params = {},
                                                    bool post = false) const;
    // callMethod (a GET) for a read that asked for a page of rows: the reply read as it arrives,
    // each list at `asked`'s places holding no more than the rows asked for, the first in the
    // server's order (RowsAsked); tells the log under `list` when one held more.
    QCoro::Task<QJsonObject> callMethodForRows(QString path, MethodParams params, RowsAsked asked,
                                               const char *list) const;
    // The reply's `data` list, keeping only its objects.
    QCoro::Task<QList<QJsonObject>> getList(QString doctype, FrappeQuery query) const;
    // The reply's `data` list as the server sent it, elements that are no object included (a
    // paged list counts them where the server's next page starts), at most the page asked for.
    QCoro::Task<QJsonArray> getRows(QString doctype, FrappeQuery query) const;
    // The objects of a list reply's `data`; raises ServerFailure when it holds no list.
    static QList<QJsonObject> listRows(const QJsonValue &body);
    // A list reply's `data`; raises ServerFailure when it holds no list.
    static QJsonArray listElements(const QJsonValue &body);
    QCoro::Task<QJsonObject> getDoc(QString doctype, QString name) const;
    // A method of a "Pending Action" document.
    QCoro::Task<QJsonObject> runDocMethod(QString name, QString method,
                                          std::optional<QJsonValue> args = {}) const;
    // Multipart: the fields, then the part "file" under `fileName`. Hand the bytes over with
    // std::move: the request body then holds the file's only copy while it is sent.
    QCoro::Task<QJsonObject>
    uploadFile(QString path, QByteArray bytes, QString fileName, MethodParams fields = {},
               std::optional<std::chrono::milliseconds> receiveTimeout = std::nullopt) const;
    // The same upload with the reply's body as it came, failures raised alike: an answer of
    // megabytes can then be read a piece at a time (replyObject reads it whole).
    QCoro::Task<QByteArray>
    uploadFileForBody(QString path, QByteArray bytes, QString fileName, MethodParams fields = {},
                      std::optional<std::chrono::milliseconds> receiveTimeout = std::nullopt) const;
    // A reply's body read whole as uploadFile reads it, or its failure.
    static QJsonObject replyObject(const QByteArray &body);

    friend bool operator==(const FrappeClient &, const FrappeClient &) = default;

private:
    // The request of a whitelisted method, as callMethod describes it.
    static HttpRequest methodRequest(const QString &path, const std::optional<MethodParams> &params,
                                     bool post);
    // The answered request; transport and HTTP failures raised as FrappeException kinds.
    QCoro::Task<HttpResponse> receive(HttpRequest request) const;
    QCoro::Task<QJsonValue> send(HttpRequest request) const;
    // The value of a body's text as HttpResponse::json reads it; a large one parsed across turns.
    static QCoro::Task<QJsonValue> textValue(QByteArray text);
    QCoro::Task<QJsonObject> sendForObject(HttpRequest request) const;
    // The reply's value, each list at `asked`'s places cut to the rows asked for: read while it
    // arrives when the stream reads it with certainty, else read whole and cut alike (failures
    // of an empty body raised). Tells the log under `list` of each list that held more.
    QCoro::Task<QJsonValue> sendForRows(HttpRequest request, RowsAsked asked,
                                        const char *list) const;
    // The multipart request of an upload, its file copied in a slice per turn.
    static QCoro::Task<HttpRequest>
    uploadRequest(QString path, QByteArray bytes, QString fileName, MethodParams fields,
                  std::optional<std::chrono::milliseconds> receiveTimeout);
    // Raise the failures of an empty or null body and of a body that is not an object.
    static void requireBody(const HttpResponse &response, const QJsonValue &body);
    static void requireObject(const QJsonValue &body);
    // Raises UnreadableWriteAnswerFailure for a write's success answer that is not an object.
    static void requireWriteAnswer(const QJsonValue &body);

    std::shared_ptr<HttpClient> m_http;
};

} // namespace tavrik
