#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/warehouses/domain/warehouse_entry.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavrik {

// The company's warehouses: the listing and the three writes, straight to the server (a
// failure is shown where the user acted, so nothing goes through the command queue). Keeps
// nothing between calls.
class WarehousesRepository
{
public:
    static inline const QString listingPath =
        QStringLiteral("tavrik_manufacturing.api.warehouses.listing");
    static inline const QString createPath =
        QStringLiteral("tavrik_manufacturing.api.warehouses.create");
    static inline const QString setDisabledPath =
        QStringLiteral("tavrik_manufacturing.api.warehouses.set_disabled");
    static inline const QString setShippingDefaultPath =
        QStringLiteral("tavrik_manufacturing.api.warehouses.set_shipping_default");

    explicit WarehousesRepository(FrappeClient client);

    // The reply's `message` (else `data`) must be a list: its maps in the server's order;
    // anything else fails with ServerFailure.
    QCoro::Task<QList<WarehouseEntry>> fetchWarehouses() const;
    // Each write trims its value and, when nothing is left, fails with ValidationFailure
    // without sending; it answers the warehouse as the server returned it, or fails with
    // ServerFailure when the reply holds no warehouse.
    QCoro::Task<WarehouseEntry> createWarehouse(QString name) const;
    QCoro::Task<WarehouseEntry> setDisabled(QString warehouse, bool disabled) const;
    QCoro::Task<WarehouseEntry> setShippingDefault(QString warehouse) const;

    // The list in a listing reply, or the failure above.
    static QList<WarehouseEntry> readListing(const QJsonObject &reply);
    // The warehouse in a write's reply; none when it holds none.
    static std::optional<WarehouseEntry> readWritten(const QJsonObject &reply);

    friend bool operator==(const WarehousesRepository &, const WarehousesRepository &) = default;

private:
    QCoro::Task<WarehouseEntry> write(QString path, MethodParams params, QString unexpected) const;

    FrappeClient m_client;
};

// Rebuilt with the session's server client.
extern Provider<WarehousesRepository> warehousesRepositoryProvider;

} // namespace tavrik
