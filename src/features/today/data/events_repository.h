#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/today/domain/proactive_event.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

// The server's pending proactive events and their dismissal.
class EventsRepository
{
public:
    static inline const QString pendingPath =
        QStringLiteral("tavrik_ai.tavrik_ai.events_api.pending");
    static inline const QString dismissPath =
        QStringLiteral("tavrik_ai.tavrik_ai.events_api.dismiss");

    explicit EventsRepository(FrappeClient client);

    // GET of the pending events; the reply's `message` (the whole reply without one) is read by
    // readPendingEvents, so an unexpected shape is no events rather than a failure.
    QCoro::Task<QList<ProactiveEvent>> fetchPending() const;
    // POST {event_id}; the reply is not read, a failure reaches the caller.
    QCoro::Task<> dismiss(QString eventId) const;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's server client.
extern Provider<std::shared_ptr<EventsRepository>> eventsRepositoryProvider;

} // namespace tavrik
