#pragma once

#include "core/state/async_notifier.h"
#include "core/state/notifier_provider.h"
#include "features/today/domain/proactive_event.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavrik {

// The pending proactive events, kept for the run: loaded when first shown, again on refresh()
// and with every new session.
class EventsController : public AsyncNotifier<QList<ProactiveEvent>>
{
public:
    QCoro::Task<QList<ProactiveEvent>> build(Ref ref) override;

    // Loading, then the new list or the failure. Never raises.
    QCoro::Task<> refresh();

    // Takes the event out at once and asks the server to drop it. On a failure the list held
    // before is put back and the failure raised. While nothing is loaded, nothing is taken out
    // or put back. Whichever of a dismiss and a refresh sets the state last wins.
    QCoro::Task<> dismiss(QString id);
};

extern NotifierProvider<EventsController> eventsControllerProvider;

} // namespace tavrik
