// What a change of the command queue costs when 1,000 commands wait: the waiting commands' whole
// document is encoded and saved after every change, and a snapshot is published.
#include "features/outbox/data/mutation_outbox.h"
#include "core/api/frappe_client.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/domain/mutation_queued.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

using namespace tavrik;

namespace {

// Keeps documents in memory and answers at once, so only the queue's own work is measured.
class MemoryStore : public MutationOutboxStore
{
public:
    QHash<QString, QString> documents;

    QCoro::Task<std::optional<QString>> read(MutationOutboxScope scope, OutboxEntry entry) override
    {
        const QString key = outboxEntryKey(scope, entry);
        if (!documents.contains(key))
            co_return std::nullopt;
        co_return documents.value(key);
    }
    QCoro::Task<> write(MutationOutboxScope scope, OutboxEntry entry, QString text) override
    {
        documents.insert(outboxEntryKey(scope, entry), std::move(text));
        co_return;
    }
    QCoro::Task<KeptDamaged> keepDamaged(MutationOutboxScope scope, OutboxEntry entry) override
    {
        const QString key = outboxEntryKey(scope, entry);
        const QString recoveryKey = key + QStringLiteral("#damaged");
        documents.insert(recoveryKey, documents.value(key));
        co_return KeptDamaged{recoveryKey, documents.value(key)};
    }
};

const MutationOutboxScope scope{"https://erp.example.kz", "anna@tavrik.kz"};
const QString completePath = "tavrik_manufacturing.api.production.complete_operation";

MethodParams paramsOf(int index)
{
    return {{"operation", QStringLiteral("Кромкооблицовка %1").arg(index)},
            {"work_order", QStringLiteral("WO-2024-%1").arg(index)},
            {"qty", 3.0},
            {"scrap_qty", 0.0}};
}

OutboxDocument documentOf(int commands)
{
    OutboxDocument document;
    for (int i = 0; i < commands; ++i)
        document.pending.append(
            {QStringLiteral("mobile-lx%1-abc").arg(i), completePath, paramsOf(i)});
    return document;
}

// QCoro's waitFor never returns when the task throws; the queued command does throw.
QCoro::Task<bool> executeQueued(MutationOutbox &outbox, const FrappeClient &client, int index)
{
    try {
        co_await outbox.execute(client, completePath, paramsOf(index));
    } catch (const MutationQueued &) {
        co_return true;
    }
    co_return false;
}

void executeWith1000Waiting(benchmark::State &state)
{
    auto store = std::make_shared<MemoryStore>();
    store->documents.insert(scope.storageKey(), QString::fromUtf8(documentOf(1000).encode()));
    MutationOutbox outbox(store);
    QCoro::waitFor(outbox.activate(scope));
    int published = 0;
    const auto subscription = outbox.listen([&](const OutboxSnapshot &) { ++published; });
    // Nothing listens on this port: every send fails at once for lack of a connection.
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:1");
    const FrappeClient client(HttpClient::create(options));

    int index = 1000;
    for (auto _ : state) {
        if (!QCoro::waitFor(executeQueued(outbox, client, index++)))
            state.SkipWithError("the command was not queued");
        QCoreApplication::processEvents(); // delivers the snapshots
    }
    state.counters["waiting"] = outbox.pendingCount();
    state.counters["published"] = published;
}
BENCHMARK(executeWith1000Waiting)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The save's share: encoding the whole document of 1,000 commands.
void encode1000(benchmark::State &state)
{
    const OutboxDocument document = documentOf(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.encode());
    state.counters["bytes"] = double(document.encode().size());
}
BENCHMARK(encode1000)->Unit(benchmark::kMicrosecond);

// Reading the same document back when the queue is restored.
void decode1000(benchmark::State &state)
{
    const QString text = QString::fromUtf8(documentOf(1000).encode());
    for (auto _ : state)
        benchmark::DoNotOptimize(OutboxDocument::decode(text));
}
BENCHMARK(decode1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
