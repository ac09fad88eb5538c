#pragma once

#include "core/state/async_notifier.h"
#include "core/state/notifier_provider.h"
#include "features/memory/domain/memory_fact.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <exception>

namespace tavrik {

// The assistant's remembered facts for the whole run, read again with every new session. The
// changes go to the server first; only its answer changes the list held here, in place and in
// the same order. A list that is loading or failed is left as it is.
class MemoryController : public AsyncNotifier<QList<MemoryFact>>
{
public:
    QCoro::Task<QList<MemoryFact>> build(Ref ref) override;

    // Reads the list again, the facts shown staying meanwhile (loading when none are shown),
    // then shows the new list, or the failure with the facts kept. Never raises.
    QCoro::Task<> refresh();

    // Each passes the server's failure to the caller and then leaves the list unchanged; when
    // the connection broke before the answer, the list is read again first.
    QCoro::Task<> confirmFact(QString name);
    QCoro::Task<> updateFact(QString name, QString text);
    QCoro::Task<> deleteFact(QString name);

private:
    // Puts a write's answer into the held list (none: the fact is gone); when the connection
    // broke before the answer, reads the list again and then raises.
    QCoro::Task<> applyAnswer(QString name, QCoro::Task<std::optional<MemoryFact>> write);
    // Applies a change to the held list, when one is held.
    void change(const QString &name, const std::optional<MemoryFact> &replacement);
};

extern NotifierProvider<MemoryController> memoryControllerProvider;

} // namespace tavrik
