#pragma once

#include "core/api/frappe_client.h"
#include "features/outbox/data/mutation_outbox_store.h"
#include "features/outbox/data/ready_gate.h"

#include "support/fake_site.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tavrik::test {

inline const QString completePath =
    QStringLiteral("tavrik_manufacturing.api.production.complete_operation");
inline const QString completeRoute = QStringLiteral("/api/method/") + completePath;

inline FrappeClient clientOf(const FakeSite &site)
{
    HttpClientOptions options;
    options.baseUrl = site.url();
    return FrappeClient(HttpClient::create(options));
}

// A client of a server nobody answers at: a command sent finds no connection.
inline FrappeClient unreachableClient()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:1");
    return FrappeClient(HttpClient::create(options));
}

// One command of a repository that sends through the queue, as a case of a parameterised test.
template<typename Repository> struct QueuedCommandCase
{
    const char *name;
    std::function<QCoro::Task<>(const Repository &)> send; // its result read and dropped
    QString path;
    QByteArray body; // without the idempotency key, which ends it
};

// Awaits a command and drops its result: the transport is the same whatever a command reads.
template<typename Result> QCoro::Task<> discardResult(QCoro::Task<Result> command)
{
    co_await std::move(command);
}

// The idempotency keys the site received, in order.
inline QStringList sentKeys(const FakeSite &site)
{
    QStringList keys;
    for (const RecordedRequest &request : site.requests())
        keys.append(request.json().value(QLatin1String("idempotency_key")).toString());
    return keys;
}

// A command queue store in memory whose reads and writes can be held back or made to fail.
class ControlledOutboxStore : public MutationOutboxStore
{
public:
    QMap<QString, QString> documents; // by storage key
    int writes = 0;
    int failingReads = 0; // this many reads fail before they work again
    bool failingWrites = false;
    ReadyGate readsReleased;
    ReadyGate writesReleased;

    QCoro::Task<std::optional<QString>> read(MutationOutboxScope scope, OutboxEntry entry) override
    {
        co_await readsReleased.wait();
        if (failingReads > 0) {
            --failingReads;
            throw std::runtime_error("the store cannot be read");
        }
        const QString key = outboxEntryKey(scope, entry);
        if (!documents.contains(key))
            co_return std::nullopt;
        co_return documents.value(key);
    }

    QCoro::Task<> write(MutationOutboxScope scope, OutboxEntry entry, QString text) override
    {
        co_await writesReleased.wait();
        if (failingWrites)
            throw std::runtime_error("the store cannot be written");
        ++writes;
        documents.insert(outboxEntryKey(scope, entry), text);
    }

    QCoro::Task<KeptDamaged> keepDamaged(MutationOutboxScope scope, OutboxEntry entry) override
    {
        co_await writesReleased.wait();
        if (failingWrites)
            throw std::runtime_error("the store cannot be written");
        const QString key = outboxEntryKey(scope, entry);
        const QString recoveryKey = key + "#damaged";
        documents.insert(recoveryKey, documents.value(key));
        co_return KeptDamaged{recoveryKey, documents.value(key)};
    }

    QJsonObject document(const MutationOutboxScope &scope,
                         OutboxEntry entry = OutboxEntry::Waiting) const
    {
        return QJsonDocument::fromJson(documents.value(outboxEntryKey(scope, entry)).toUtf8())
            .object();
    }
};

} // namespace tavrik::test
