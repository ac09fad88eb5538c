/*
 * Fetches the stages of a status DocType and turns each JSON row into a CrmStatus. The query asks
 * for three fields sorted by position, and its rows go to fromRows, which is static and so
 * converts them without a client. Values of an unexpected kind fall back to defaults instead of
 * failing the whole catalogue.
 */
#include "core/crm/status_catalog_repository.h"

#include "core/api/http_client_providers.h"
#include "core/json/loose_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <limits>
#include <optional>

namespace tavrik {

namespace {

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // A name sent as a number still becomes text: 7 gives "7".
    if (value.isDouble())
        return value.toVariant().toString();
    return {};
}

// A whole figure, sent as a number or a text; anything else counts as 0.
int positionOf(const QJsonValue &value)
{
    return jsonWholeNumber(value).value_or(0);
}

CrmStatus statusOf(const QJsonObject &row)
{
    const QJsonValue type = row.value(QLatin1String("type"));
    return {textOf(row.value(QLatin1String("name"))),
            crmStatusTypeFromWire(type.isString() ? std::optional(type.toString()) : std::nullopt),
            positionOf(row.value(QLatin1String("position")))};
}

} // namespace

StatusCatalogRepository::StatusCatalogRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<StatusCatalog> StatusCatalogRepository::fetch(QString doctype) const
{
    // A page length of 0 asks the framework for every row: a catalogue is a handful of stages.
    const FrappeQuery query(
        {QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("position")}, {},
        QStringLiteral("position asc"), 0, 0);
    const QList<QJsonObject> rows = co_await m_client.getList(std::move(doctype), query);
    co_return fromRows(rows);
}

StatusCatalog StatusCatalogRepository::fromRows(const QList<QJsonObject> &rows)
{
    QList<CrmStatus> statuses;
    statuses.reserve(rows.size());
    // No row is dropped. One without a usable name stays in the list with an empty name, which
    // resolve cannot match because it returns early for an empty name.
    for (const QJsonObject &row : rows)
        statuses.append(statusOf(row));
    return StatusCatalog(std::move(statuses));
}

Provider<StatusCatalogRepository>
    statusCatalogRepositoryProvider("statusCatalogRepository", [](Ref &ref) {
        return StatusCatalogRepository(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
