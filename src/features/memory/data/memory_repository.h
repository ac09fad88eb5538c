#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/memory/domain/memory_fact.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tavrik {

// What the server's assistant remembers: the list of facts, confirming one, correcting its text
// and deleting it. Server failures pass to the caller unchanged.
class MemoryRepository
{
public:
    static inline const QString listPath = QStringLiteral("tavrik_ai.tavrik_ai.memory_api.list");
    static inline const QString confirmPath =
        QStringLiteral("tavrik_ai.tavrik_ai.memory_api.confirm");
    static inline const QString updatePath =
        QStringLiteral("tavrik_ai.tavrik_ai.memory_api.update");
    static inline const QString deletePath =
        QStringLiteral("tavrik_ai.tavrik_ai.memory_api.delete");

    explicit MemoryRepository(FrappeClient client);

    QCoro::Task<QList<MemoryFact>> fetchAll() const;
    // The fact as the server has it afterwards. A reply without a fact object fails with a
    // ServerFailure.
    QCoro::Task<MemoryFact> confirmFact(QString name) const;
    // Sends the new text twice, as `value` and as `text`.
    QCoro::Task<MemoryFact> updateFact(QString name, QString text) const;
    QCoro::Task<void> deleteFact(QString name) const;

    // The facts of a list reply: a list of fact objects, or an object of `company`, `user` and
    // `items` lists in that order (the first two giving their scope to facts that name none);
    // anything else is no facts. Never fails.
    static QList<MemoryFact> factsFromReply(const QJsonObject &reply);
    // The fact of a confirm or update reply; a `message` that is not an object fails with a
    // ServerFailure naming the action ("confirm", "update").
    static MemoryFact changedFactFromReply(const QJsonObject &reply, const QString &action);

private:
    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const MemoryRepository>> memoryRepositoryProvider;

} // namespace tavrik
