/*
 * Uploads an export and turns the server's reply into typed results. The import goes through
 * upload, which gives a parsed payload, while the inspection asks for the raw body so that
 * BazisInspectReader can read it in slices. Both refuse empty bytes before sending, and both check
 * the payload with payloadOf, the inspection only when the sliced reading gives no result.
 */
#include "features/bazis/data/bazis_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/method_payload.h"
#include "core/async/next_turn.h"
#include "features/bazis/data/bazis_inspect_reader.h"

#include <chrono>

namespace tavrik {

namespace {

// Time for one slice; a single slow product can exceed it, since a product is not interrupted.
constexpr std::chrono::milliseconds previewReadBudget{8};

} // namespace

BazisRepository::BazisRepository(FrappeClient client, std::chrono::milliseconds receiveTimeout)
    : m_client(std::move(client))
    , m_receiveTimeout(receiveTimeout)
{
}

QJsonObject BazisRepository::payloadOf(const QJsonObject &reply, const QString &failure)
{
    return filledPayloadObject(messageOrData(reply), failure);
}

QCoro::Task<QJsonObject> BazisRepository::upload(QString path, QByteArray bytes, QString fileName,
                                                 MethodParams fields, QString failure) const
{
    if (bytes.isEmpty())
        throw ValidationFailure(emptyFile);
    QCoro::Task<QJsonObject> sending =
        m_client.uploadFile(std::move(path), std::move(bytes), std::move(fileName),
                            std::move(fields), m_receiveTimeout);
    const QJsonObject reply = co_await std::move(sending);
    co_return payloadOf(reply, failure);
}

QCoro::Task<BazisInspectResult> BazisRepository::inspectSpecification(QByteArray bytes,
                                                                      QString fileName) const
{
    // Checked here as well, because the inspection does not pass through upload.
    if (bytes.isEmpty())
        throw ValidationFailure(emptyFile);
    QCoro::Task<QByteArray> sending = m_client.uploadFileForBody(
        inspectPath, std::move(bytes), std::move(fileName), {}, m_receiveTimeout);
    const QByteArray body = co_await std::move(sending);
    // The preview of a large export is megabytes of JSON: a few products per turn of the event
    // loop.
    BazisInspectReader reader(body);
    // Each pause lets the event loop handle waiting events before the next slice.
    while (reader.readSome(previewReadBudget)) {
        QCoro::Task<> pause = nextTurn();
        co_await std::move(pause);
    }
    // No result means the reader gave up, so the same body is read whole: it yields the preview if
    // it is readable that way, or raises the failure.
    if (std::optional<BazisInspectResult> read = reader.result())
        co_return std::move(*read);
    co_return BazisInspectResult::fromJson(
        payloadOf(FrappeClient::replyObject(body), inspectFailure));
}

QCoro::Task<BazisImportResult>
BazisRepository::importSpecification(QByteArray bytes, QString fileName,
                                     std::optional<QString> salesOrder) const
{
    MethodParams fields;
    // " SO-1 " is sent as "SO-1"; an absent or blank order leaves the field out altogether,
    // instead of sending an empty one.
    if (salesOrder && !salesOrder->trimmed().isEmpty())
        fields = fields.with(QStringLiteral("sales_order"), salesOrder->trimmed());
    QCoro::Task<QJsonObject> sending =
        upload(importPath, std::move(bytes), std::move(fileName), std::move(fields), importFailure);
    const QJsonObject payload = co_await std::move(sending);
    co_return BazisImportResult::fromJson(payload);
}

// Built with the default receive timeout, two minutes.
Provider<std::shared_ptr<const BazisRepository>>
    bazisRepositoryProvider("bazisRepository", [](Ref &ref) {
        return std::make_shared<const BazisRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
