/*
 * Reads the workstations and the queue of one station through the client, and offers both reads as
 * providers. Each fetch has listRowsIn take the rows under one key of the reply and readRows turn
 * them into items with the type's own fromJson. The two list providers watch the repository
 * provider, which itself watches the client provider, so a new client leads to a new repository
 * and from there to new reads.
 */
#include "features/production/data/workstation_repository.h"

#include "core/api/http_client_providers.h"
#include "features/production/data/production_reply.h"

namespace tavrik {

WorkstationRepository::WorkstationRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<WorkstationItem>> WorkstationRepository::fetchWorkstations() const
{
    const MethodParams params{{"limit", firstRows}, {"offset", 0}};
    // firstRows goes out as the limit and also bounds what listRowsIn keeps, so changing the
    // constant moves both together.
    auto reading = listRowsIn(m_client, workstationsPath, params, QStringLiteral("workstations"),
                              firstRows, "workstations");
    const QJsonArray rows = co_await std::move(reading);
    co_return readRows<WorkstationItem>(rows, &WorkstationItem::fromJson, "workstations");
}

QCoro::Task<QList<StationOperation>>
WorkstationRepository::fetchStationQueue(QString workstation) const
{
    const MethodParams params{{"workstation", workstation}, {"limit", firstRows}, {"offset", 0}};
    auto reading = listRowsIn(m_client, stationQueuePath, params, QStringLiteral("operations"),
                              firstRows, "station queue");
    const QJsonArray rows = co_await std::move(reading);
    co_return readRows<StationOperation>(rows, &StationOperation::fromJson, "station queue");
}

Provider<WorkstationRepository>
    workstationRepositoryProvider("workstationRepository", [](Ref &ref) {
        return WorkstationRepository(ref.watch(frappeClientProvider));
    });

AsyncProvider<QList<WorkstationItem>> workstationsProvider(
    "workstations",
    [](Ref ref) -> QCoro::Task<QList<WorkstationItem>> {
        const WorkstationRepository repository = ref.watch(workstationRepositoryProvider);
        // The fetch is a member coroutine that holds only a pointer to the repository, so the
        // repository must be a local that lives until the await is over.
        QCoro::Task<QList<WorkstationItem>> items = repository.fetchWorkstations();
        co_return co_await std::move(items);
    },
    Lifetime::AutoDispose);

AsyncProviderFamily<QList<StationOperation>, QString> stationQueueProvider(
    "stationQueue", [](Ref ref, QString workstation) -> QCoro::Task<QList<StationOperation>> {
        const WorkstationRepository repository = ref.watch(workstationRepositoryProvider);
        QCoro::Task<QList<StationOperation>> queue =
            repository.fetchStationQueue(std::move(workstation));
        co_return co_await std::move(queue);
    });

} // namespace tavrik
