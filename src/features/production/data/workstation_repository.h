#pragma once

#include "core/api/frappe_client.h"
#include "core/state/async_provider.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/production/domain/station_operation.h"
#include "features/production/domain/workstation_item.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavrik {

// The workstations of the shop floor and the operations waiting at each. Keeps nothing between
// calls; at most the first 50 of each are asked for.
class WorkstationRepository
{
public:
    static inline const QString workstationsPath =
        QStringLiteral("tavrik_manufacturing.api.queries.workstations");
    static inline const QString stationQueuePath =
        QStringLiteral("tavrik_manufacturing.api.queries.station_queue");

    // The rows each read asks for, and keeps at most.
    static constexpr int firstRows = 50;

    explicit WorkstationRepository(FrappeClient client);

    QCoro::Task<QList<WorkstationItem>> fetchWorkstations() const;
    QCoro::Task<QList<StationOperation>> fetchStationQueue(QString workstation) const;

    friend bool operator==(const WorkstationRepository &, const WorkstationRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<WorkstationRepository> workstationRepositoryProvider;
// The workstations, while a screen shows them.
extern AsyncProvider<QList<WorkstationItem>> workstationsProvider;
// One workstation's queue by its name, while a screen shows it.
extern AsyncProviderFamily<QList<StationOperation>, QString> stationQueueProvider;

} // namespace tavrik
