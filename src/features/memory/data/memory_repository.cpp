/*
 * Talks to the server's memory methods through a `FrappeClient` and turns the replies into
 * `MemoryFact` values. Reading the list is lenient, since a reply of an unexpected shape simply
 * holds no facts, while confirming and updating insist on a fact object in the reply. Each call is
 * a coroutine that works on its own copy of the client, and the parsing is done by static
 * functions that need no repository.
 */
#include "features/memory/data/memory_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// Appends to what is already in `facts`, so the groups of one reply can be gathered in turn. A
// missing group arrives as an undefined value and adds nothing; elements that are not objects are
// skipped.
void appendFacts(QList<MemoryFact> &facts, const QJsonValue &list,
                 std::optional<MemoryScope> defaultScope)
{
    if (!list.isArray())
        return;
    for (const QJsonValue &element : list.toArray())
        if (element.isObject())
            facts.append(MemoryFact::fromJson(element.toObject(), defaultScope));
}

} // namespace

MemoryRepository::MemoryRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QList<MemoryFact> MemoryRepository::factsFromReply(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QStringLiteral("message"));
    QList<MemoryFact> facts;
    if (message.isArray()) {
        appendFacts(facts, message, std::nullopt);
    } else if (message.isObject()) {
        // The order comes from these calls, not from the reply: `{"user": [u], "company": [c],
        // "items": [i]}` gives c, u, i.
        const QJsonObject groups = message.toObject();
        appendFacts(facts, groups.value(QStringLiteral("company")), MemoryScope::company);
        appendFacts(facts, groups.value(QStringLiteral("user")), MemoryScope::user);
        // No default scope here, so an item that names none is read as user.
        appendFacts(facts, groups.value(QStringLiteral("items")), std::nullopt);
    }
    return facts;
}

MemoryFact MemoryRepository::changedFactFromReply(const QJsonObject &reply, const QString &action)
{
    const QJsonValue message = reply.value(QStringLiteral("message"));
    // A missing or null `message` raises too. An empty object passes and gives a fact with default
    // values, an empty name among them.
    if (!message.isObject())
        throw ServerFailure(QStringLiteral("Invalid response from memory %1.").arg(action));
    return MemoryFact::fromJson(message.toObject());
}

QCoro::Task<QList<MemoryFact>> MemoryRepository::fetchAll() const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    auto call = client.callMethod(listPath);
    const QJsonObject reply = co_await std::move(call);
    co_return factsFromReply(reply);
}

QCoro::Task<MemoryFact> MemoryRepository::confirmFact(QString name) const
{
    // Copied for the same reason as in `fetchAll`: `m_client` may be gone once the coroutine has
    // been suspended.
    const FrappeClient client = m_client;
    auto call = client.callMethod(confirmPath, MethodParams{{QStringLiteral("name"), name}}, true);
    const QJsonObject reply = co_await std::move(call);
    co_return changedFactFromReply(reply, QStringLiteral("confirm"));
}

QCoro::Task<MemoryFact> MemoryRepository::updateFact(QString name, QString text) const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(updatePath,
                                  MethodParams{{QStringLiteral("name"), name},
                                               {QStringLiteral("value"), text},
                                               {QStringLiteral("text"), text}},
                                  true);
    const QJsonObject reply = co_await std::move(call);
    co_return changedFactFromReply(reply, QStringLiteral("update"));
}

QCoro::Task<void> MemoryRepository::deleteFact(QString name) const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(deletePath, MethodParams{{QStringLiteral("name"), name}}, true);
    // The reply's content is ignored; the deletion counts as done when the call does not raise.
    co_await std::move(call);
}

// Watching the client rebuilds the repository when the client changes. Callers still holding the
// former shared pointer can finish with it.
Provider<std::shared_ptr<const MemoryRepository>>
    memoryRepositoryProvider("memoryRepository", [](Ref &ref) {
        return std::make_shared<const MemoryRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
