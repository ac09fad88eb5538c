/*
 * Turns two server calls into coroutines over one client: one unwraps the reply and reads its
 * rows, the other only waits for the call to end.
 */
#include "features/today/data/events_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/method_body.h"
#include "core/json/rows_over_turns.h"

namespace tavrik {

EventsRepository::EventsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<ProactiveEvent>> EventsRepository::fetchPending() const
{
    // A failed call raises here, before any row is read.
    const QJsonObject reply = co_await m_client.callMethod(pendingPath);
    // As readPendingEvents reads them, a slice per turn: the server may send thousands.
    auto reading = readRowsOverTurns<ProactiveEvent>(pendingEventRows(methodBody(reply)),
                                                     &pendingEventOf, pendingEventsList);
    co_return co_await std::move(reading);
}

QCoro::Task<> EventsRepository::dismiss(QString eventId) const
{
    const MethodParams params{{QStringLiteral("event_id"), eventId}};
    co_await m_client.callMethod(dismissPath, params, true);
}

Provider<std::shared_ptr<EventsRepository>>
    eventsRepositoryProvider("eventsRepository", [](Ref &ref) {
        // A new client gives a new repository; a caller still holding the old one keeps it until
        // its own call ends.
        return std::make_shared<EventsRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
