/*
 * Talks to the server about warehouses: a listing call and three writes, coroutines over one
 * client. A write trims and checks its text, packs the parameters and hands them to a shared
 * sender, which awaits the reply and turns it into an entry. Listing and write replies are
 * unwrapped the same way and then parsed by static readers, and a reply of the wrong shape ends in
 * an exception, not in an empty result.
 */
#include "features/warehouses/data/warehouses_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// The server's messages for these failures are fixed texts, in the language the server app
// wrote them in.
const QString notAList = QStringLiteral("Сервер не вернул список складов.");
const QString nameRequired =
    QStringLiteral("У склада должно быть название: без него его не выбрать.");
const QString idRequired = QStringLiteral("Warehouse ID is required.");

// Falls back to `data` only when `message` is absent or null. An empty `message` still wins:
// {"message": [], "data": [{...}]} reads as an empty list.
QJsonValue messageElseData(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    if (!message.isUndefined() && !message.isNull())
        return message;
    return reply.value(QLatin1String("data"));
}

} // namespace

WarehousesRepository::WarehousesRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QList<WarehouseEntry> WarehousesRepository::readListing(const QJsonObject &reply)
{
    const QJsonValue list = messageElseData(reply);
    // An empty array passes and gives an empty list; a reply with neither key arrives here as
    // undefined and throws.
    if (!list.isArray())
        throw ServerFailure(notAList);
    QList<WarehouseEntry> entries;
    for (const QJsonValue &row : list.toArray()) {
        // Rows that are not objects are dropped, so the result can be shorter than the array:
        // [{...}, null, 3] gives one entry.
        if (row.isObject())
            entries.append(WarehouseEntry::fromJson(row.toObject()));
    }
    return entries;
}

std::optional<WarehouseEntry> WarehousesRepository::readWritten(const QJsonObject &reply)
{
    const QJsonValue row = messageElseData(reply);
    // An empty object counts as no warehouse, because fromJson would not refuse it but make an
    // entry with empty texts.
    if (!row.isObject() || row.toObject().isEmpty())
        return std::nullopt;
    return WarehouseEntry::fromJson(row.toObject());
}

QCoro::Task<QList<WarehouseEntry>> WarehousesRepository::fetchWarehouses() const
{
    const QJsonObject reply = co_await m_client.callMethod(listingPath);
    co_return readListing(reply);
}

QCoro::Task<WarehouseEntry> WarehousesRepository::createWarehouse(QString name) const
{
    const QString trimmed = name.trimmed();
    // Thrown inside a coroutine, the failure reaches the caller when the task is awaited, not at
    // the call itself.
    if (trimmed.isEmpty())
        throw ValidationFailure(nameRequired);
    const MethodParams params{{QStringLiteral("name"), trimmed}};
    auto writing = write(createPath, params,
                         QStringLiteral("Failed to create warehouse: unexpected response from "
                                        "server."));
    co_return co_await std::move(writing);
}

// Serves both directions: with `disabled` false it enables the warehouse again.
QCoro::Task<WarehouseEntry> WarehousesRepository::setDisabled(QString warehouse,
                                                              bool disabled) const
{
    const QString trimmed = warehouse.trimmed();
    if (trimmed.isEmpty())
        throw ValidationFailure(idRequired);
    const MethodParams params{{QStringLiteral("warehouse"), trimmed},
                              {QStringLiteral("disabled"), disabled}};
    auto writing = write(
        setDisabledPath, params,
        QStringLiteral("Failed to update warehouse status: unexpected response from server."));
    co_return co_await std::move(writing);
}

QCoro::Task<WarehouseEntry> WarehousesRepository::setShippingDefault(QString warehouse) const
{
    const QString trimmed = warehouse.trimmed();
    if (trimmed.isEmpty())
        throw ValidationFailure(idRequired);
    const MethodParams params{{QStringLiteral("warehouse"), trimmed}};
    auto writing = write(setShippingDefaultPath, params,
                         QStringLiteral("Failed to set shipping default warehouse: unexpected "
                                        "response from server."));
    co_return co_await std::move(writing);
}

// The shared tail of the three writes. Its arguments are taken by value so that they live in the
// coroutine's frame across the wait; `unexpected` is read only after the reply has come.
QCoro::Task<WarehouseEntry> WarehousesRepository::write(QString path, MethodParams params,
                                                        QString unexpected) const
{
    auto calling = m_client.callMethod(path, std::move(params), true);
    const QJsonObject reply = co_await std::move(calling);
    const std::optional<WarehouseEntry> written = readWritten(reply);
    // A failure raised by the call itself passes through unchanged; this text is for a reply that
    // came but holds no warehouse.
    if (!written)
        throw ServerFailure(unexpected);
    co_return *written;
}

Provider<WarehousesRepository> warehousesRepositoryProvider("warehousesRepository", [](Ref &ref) {
    return WarehousesRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
