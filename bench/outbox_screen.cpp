// The command queue's screen with 200 refused commands, opened once and then kept in the page
// stack under another page, as the application keeps it: what one new command costs, from the
// moment it is handed to the queue until the queue has returned it (queued: no connection) and
// the event loop has run what the change posted. The same with the screen shown, for comparison.
// Goal: the hidden screen adds nothing to a command's way out.
#include "features/outbox/presentation/outbox_screen.h"
#include "core/api/frappe_client.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/queued_command_descriptions.h"
#include "features/outbox/presentation/refused_command_card.h"
#include "features/production/presentation/production_command_descriptions.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QCoro/QCoroTask>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int refusedCount = 200;
const MutationOutboxScope scope{"https://erp.example.kz", "anna@tavrik.kz"};
const QString completePath =
    QStringLiteral("tavrik_manufacturing.api.production.complete_operation");

// Keeps the queue's entries in memory and answers at once: only the screen's share is measured.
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
        co_return KeptDamaged{outboxEntryKey(scope, entry),
                              documents.value(outboxEntryKey(scope, entry))};
    }
};

MethodParams paramsOf(int index)
{
    return {{"operation", QStringLiteral("Кромкооблицовка %1").arg(index)},
            {"work_order", QStringLiteral("WO-2024-%1").arg(index)},
            {"qty", 3.0},
            {"scrap_qty", 1.0}};
}

std::shared_ptr<MutationOutbox> refusedOutbox()
{
    auto store = std::make_shared<MemoryStore>();
    OutboxDocument refused;
    for (int i = 0; i < refusedCount; ++i)
        refused.rejected.append(
            {{QStringLiteral("mobile-lx%1-abc").arg(i), completePath, paramsOf(i)},
             QStringLiteral("Операция уже закрыта")});
    store->documents.insert(outboxEntryKey(scope, OutboxEntry::Refused),
                            QString::fromUtf8(refused.encode()));
    auto outbox = std::make_shared<MutationOutbox>(store);
    QCoro::waitFor(outbox->activate(scope));
    return outbox;
}

std::shared_ptr<const QueuedCommandDescriptions> productionDescriptions()
{
    auto descriptions = std::make_shared<QueuedCommandDescriptions>();
    describeProductionCommands(*descriptions);
    return descriptions;
}

// Nothing listens on this port: every send fails at once for lack of a connection.
FrappeClient unreachableClient()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:1");
    return FrappeClient(HttpClient::create(options));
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

void newCommand(benchmark::State &state, bool screenShown)
{
    const auto outbox = refusedOutbox();
    Container container(
        {appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
         mutationOutboxProvider.overrideWithValue(outbox),
         queuedCommandDescriptionsProvider.overrideWithValue(productionDescriptions())});
    QStackedWidget stack;
    stack.resize(900, 800);
    auto *screen = new OutboxScreen(container);
    auto *workOrder = new QWidget;
    stack.addWidget(screen);
    stack.addWidget(workOrder);
    stack.show();
    settle(3);
    if (screen->findChildren<RefusedCommandCard *>().size() != refusedCount)
        state.SkipWithError("the screen does not show the refused commands");
    if (!screenShown)
        stack.setCurrentWidget(workOrder);
    settle(3);
    const FrappeClient client = unreachableClient();

    int index = refusedCount;
    for (auto _ : state) {
        if (!QCoro::waitFor(executeQueued(*outbox, client, index++)))
            state.SkipWithError("the command was not queued");
        settle(3); // the snapshot delivered, and what it asked for
    }
    stack.setCurrentWidget(screen);
    settle(3);
    state.counters["waiting"] = outbox->pendingCount();
    state.counters["refused"] =
        static_cast<double>(screen->findChildren<RefusedCommandCard *>().size());
}

void newCommandScreenHidden(benchmark::State &state)
{
    newCommand(state, false);
}
BENCHMARK(newCommandScreenHidden)->Unit(benchmark::kMillisecond)->Iterations(20);

void newCommandScreenShown(benchmark::State &state)
{
    newCommand(state, true);
}
BENCHMARK(newCommandScreenShown)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
