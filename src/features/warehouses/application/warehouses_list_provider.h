#pragma once

#include "core/state/async_provider.h"
#include "features/warehouses/domain/warehouse_entry.h"

#include <QList>

namespace tavrik {

// The warehouses while the warehouses screen is open; read again after every write.
extern AsyncProvider<QList<WarehouseEntry>> warehousesListProvider;

} // namespace tavrik
