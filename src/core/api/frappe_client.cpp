#include "core/api/frappe_client.h"

#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "core/api/multipart_form.h"
#include "core/api/url_encoding.h"
#include "core/async/next_turn.h"
#include "core/json/json_piece_reader.h"
#include "core/json/json_row_stream.h"
#include "core/json/json_value_text.h"
#include "core/json/row_list.h"

#include <algorithm>

namespace tavrik {

namespace {

const QString methodPrefix = QStringLiteral("/api/method/");
const QString resourcePrefix = QStringLiteral("/api/resource/");
constexpr qsizetype uploadSlice = 2 * 1024 * 1024;
// A body this large is parsed a piece per turn of the event loop: parsed at once, a reply of
// megabytes holds the window for longer than a user waits for it to answer.
constexpr qsizetype bodyReadInPieces = 256 * 1024;
constexpr std::chrono::milliseconds pieceBudget{8};

QString resourcePath(const QString &doctype)
{
    return resourcePrefix + QString::fromLatin1(encodeUriComponent(doctype));
}

// A resource list holds its rows under "data".
RowsAsked resourceRows(qsizetype asked, RowsAsked::Rows rows)
{
    return {{{QStringLiteral("data")}}, asked, rows};
}

// The failure of a gateway's 502, 503 or 504 as a GatewayFailure, said as the server failure it
// was read as; any other failure as it is.
std::exception_ptr markGateway(std::exception_ptr failure, std::optional<int> status)
{
    if (status != 502 && status != 503 && status != 504)
        return failure;
    try {
        std::rethrow_exception(failure);
    } catch (const GatewayFailure &) {
        return failure;
    } catch (const ServerFailure &serverFailure) {
        return std::make_exception_ptr(GatewayFailure(serverFailure));
    } catch (...) {
        return failure;
    }
}

} // namespace

FrappeClient::FrappeClient(std::shared_ptr<HttpClient> http)
    : m_http(std::move(http))
{
}

QCoro::Task<HttpResponse> FrappeClient::receive(HttpRequest request) const
{
    std::exception_ptr failure;
    HttpResponse response;
    try {
        response = co_await m_http->send(std::move(request));
    } catch (const HttpError &error) {
        failure = markGateway(FrappeException::fromHttpError(error), error.status());
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return response;
}

QCoro::Task<QJsonValue> FrappeClient::send(HttpRequest request) const
{
    const bool write = request.changesData();
    auto receiving = receive(std::move(request));
    const HttpResponse response = co_await std::move(receiving);
    auto reading = textValue(response.body);
    const QJsonValue body = co_await std::move(reading);
    if (write)
        requireWriteAnswer(body);
    requireBody(response, body);
    co_return body;
}

QCoro::Task<QJsonValue> FrappeClient::textValue(QByteArray text)
{
    if (text.size() < bodyReadInPieces)
        co_return jsonValueOfText(text).value_or(QJsonValue(QJsonValue::Undefined));
    JsonPieceReader reader(text);
    while (reader.readSome(pieceBudget)) {
        QCoro::Task<> pause = nextTurn();
        co_await std::move(pause);
    }
    if (const std::optional<QJsonValue> value = reader.result())
        co_return *value;
    co_return jsonValueOfText(text).value_or(QJsonValue(QJsonValue::Undefined));
}

void FrappeClient::requireBody(const HttpResponse &response, const QJsonValue &body)
{
    // Looked at in place: a copy of a large body only to see it is not blank would cost its size.
    if (QByteArrayView(response.body).trimmed().isEmpty() || body.isNull())
        throw ServerFailure(QStringLiteral("Empty response from the server."));
}

void FrappeClient::requireWriteAnswer(const QJsonValue &body)
{
    // The server's answer to a method is always an object. A success status with anything else
    // (a body cut short, empty, a page that is not JSON) tells nothing of what the server did:
    // it may have carried the write out, and the user must not be invited to send it twice.
    if (!body.isObject())
        throw UnreadableWriteAnswerFailure();
}

void FrappeClient::requireObject(const QJsonValue &body)
{
    if (!body.isObject())
        throw JsonTypeError("The server's reply is not a JSON object.");
}

QCoro::Task<QJsonObject> FrappeClient::sendForObject(HttpRequest request) const
{
    const QJsonValue body = co_await send(std::move(request));
    requireObject(body);
    co_return body.toObject();
}

HttpRequest FrappeClient::methodRequest(const QString &path,
                                        const std::optional<MethodParams> &params, bool post)
{
    if (post)
        return HttpRequest::postJson(methodPrefix + path, params);
    return HttpRequest::get(methodPrefix + path, params.value_or(MethodParams()));
}

QCoro::Task<QJsonObject> FrappeClient::callMethod(QString path, std::optional<MethodParams> params,
                                                  bool post) const
{
    auto sending = sendForObject(methodRequest(path, params, post));
    co_return co_await std::move(sending);
}

QCoro::Task<OrderedJsonValue>
FrappeClient::callMethodInOrder(QString path, std::optional<MethodParams> params, bool post) const
{
    auto receiving = receive(methodRequest(path, params, post));
    const HttpResponse response = co_await std::move(receiving);
    // A body that is not JSON reads as undefined, as `send` reads it.
    const OrderedJsonValue body =
        OrderedJsonValue::fromJson(response.body).value_or(OrderedJsonValue());
    if (post)
        requireWriteAnswer(body.value());
    requireBody(response, body.value());
    requireObject(body.value());
    co_return body;
}

QCoro::Task<QJsonObject> FrappeClient::callMethodForRows(QString path, MethodParams params,
                                                         RowsAsked asked, const char *list) const
{
    auto sending = sendForRows(methodRequest(path, params, false), std::move(asked), list);
    const QJsonValue body = co_await std::move(sending);
    requireObject(body);
    co_return body.toObject();
}

QCoro::Task<QJsonValue> FrappeClient::sendForRows(HttpRequest request, RowsAsked asked,
                                                  const char *list) const
{
    // Read while it arrives: of a reply holding far more rows than asked, those past the ones
    // kept are only counted, and no turn of the event loop parses them.
    auto stream = std::make_shared<JsonRowStream>(asked);
    request.onBodyPiece = [stream](QByteArrayView piece) { stream->append(piece); };
    auto receiving = receive(std::move(request));
    const HttpResponse response = co_await std::move(receiving);
    RowsAsked::Cut cut;
    if (std::optional<JsonRowStream::Read> read = stream->finish()) {
        auto reading = textValue(std::move(read->text));
        cut.value = co_await std::move(reading);
        cut.held = std::move(read->held);
    } else {
        // A reply the stream does not read with certainty is read whole, as any other.
        auto reading = textValue(response.body);
        cut = asked.cut(co_await std::move(reading));
    }
    requireBody(response, cut.value);
    asked.reportBeyond(cut.held, list);
    co_return cut.value;
}

QCoro::Task<QList<QJsonObject>> FrappeClient::getList(QString doctype, FrappeQuery query) const
{
    HttpRequest request = HttpRequest::get(resourcePath(doctype), query.toQueryParameters());
    const qsizetype asked = query.limitPageLength();
    if (asked <= 0) {
        const QJsonValue body = co_await send(std::move(request));
        co_return listRows(body);
    }
    auto sending = sendForRows(std::move(request), resourceRows(asked, RowsAsked::Rows::objects),
                               "resource list");
    const QJsonValue body = co_await std::move(sending);
    co_return listRows(body);
}

QCoro::Task<QJsonArray> FrappeClient::getRows(QString doctype, FrappeQuery query) const
{
    HttpRequest request = HttpRequest::get(resourcePath(doctype), query.toQueryParameters());
    const qsizetype asked = query.limitPageLength();
    if (asked <= 0) {
        const QJsonValue body = co_await send(std::move(request));
        co_return listElements(body);
    }
    auto sending = sendForRows(std::move(request), resourceRows(asked, RowsAsked::Rows::elements),
                               "resource list");
    const QJsonValue body = co_await std::move(sending);
    co_return listElements(body);
}

QJsonArray FrappeClient::listElements(const QJsonValue &body)
{
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    if (!data.isArray())
        throw ServerFailure(QStringLiteral("Unexpected response shape for a list."));
    return data.toArray();
}

QList<QJsonObject> FrappeClient::listRows(const QJsonValue &body)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &element : listElements(body)) {
        if (element.isObject())
            rows.append(element.toObject());
    }
    return rows;
}

QCoro::Task<QJsonObject> FrappeClient::getDoc(QString doctype, QString name) const
{
    const QJsonValue body = co_await send(HttpRequest::get(
        resourcePath(doctype) + QLatin1Char('/') + QString::fromLatin1(encodeUriComponent(name))));
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw ServerFailure(QStringLiteral("Unexpected response shape for a document."));
    co_return data.toObject();
}

QCoro::Task<QJsonObject> FrappeClient::runDocMethod(QString name, QString method,
                                                    std::optional<QJsonValue> args) const
{
    MethodParams params{{QStringLiteral("dt"), QStringLiteral("Pending Action")},
                        {QStringLiteral("dn"), name},
                        {QStringLiteral("method"), method}};
    if (args)
        params = params.with(QStringLiteral("args"), *args);
    co_return co_await callMethod(QStringLiteral("run_doc_method"), params, true);
}

QCoro::Task<QJsonObject>
FrappeClient::uploadFile(QString path, QByteArray bytes, QString fileName, MethodParams fields,
                         std::optional<std::chrono::milliseconds> receiveTimeout) const
{
    QCoro::Task<HttpRequest> building = uploadRequest(
        std::move(path), std::move(bytes), std::move(fileName), std::move(fields), receiveTimeout);
    HttpRequest request = co_await std::move(building);
    QCoro::Task<QJsonObject> sending = sendForObject(std::move(request));
    co_return co_await std::move(sending);
}

QCoro::Task<QByteArray>
FrappeClient::uploadFileForBody(QString path, QByteArray bytes, QString fileName,
                                MethodParams fields,
                                std::optional<std::chrono::milliseconds> receiveTimeout) const
{
    QCoro::Task<HttpRequest> building = uploadRequest(
        std::move(path), std::move(bytes), std::move(fileName), std::move(fields), receiveTimeout);
    HttpRequest request = co_await std::move(building);
    QCoro::Task<HttpResponse> receiving = receive(std::move(request));
    const HttpResponse response = co_await std::move(receiving);
    co_return response.body;
}

QJsonObject FrappeClient::replyObject(const QByteArray &body)
{
    HttpResponse response;
    response.body = body;
    const QJsonValue value = response.json();
    requireBody(response, value);
    requireObject(value);
    return value.toObject();
}

QCoro::Task<HttpRequest>
FrappeClient::uploadRequest(QString path, QByteArray bytes, QString fileName, MethodParams fields,
                            std::optional<std::chrono::milliseconds> receiveTimeout)
{
    MultipartForm form;
    form.addFields(fields);
    form.beginFile(QStringLiteral("file"), fileName, bytes.size());
    // Copied into the body a slice per turn of the event loop: copying an export of tens of
    // megabytes at once would hold the window.
    for (qsizetype at = 0; at < bytes.size(); at += uploadSlice) {
        if (at > 0) {
            QCoro::Task<> pause = nextTurn();
            co_await std::move(pause);
        }
        form.appendFileBytes(
            QByteArrayView(bytes).sliced(at, std::min(uploadSlice, bytes.size() - at)));
    }
    form.endFile();
    bytes = QByteArray(); // the form holds the only copy from here on
    HttpRequest request;
    request.method = "POST";
    request.target = methodPrefix + path;
    request.body = form.takeBody();
    request.contentType = form.contentType();
    request.receiveTimeout = receiveTimeout;
    co_return request;
}

} // namespace tavrik
