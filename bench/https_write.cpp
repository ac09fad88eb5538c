// What a write costs over HTTPS, against the tests' in-process site on loopback: on the
// connection a run of writes shares, and on a new one, as the first write after a pause goes
// (a TLS handshake first); beside a read on its kept-alive connection. Each figure is the
// median of 60 single calls. On a real network a new connection also costs two round trips
// (TCP and TLS).
#include "core/api/frappe_client.h"
#include "core/api/http_client.h"

#include "run_benchmarks.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace tavrik {
namespace {

using namespace std::chrono_literals;

const QString method = QStringLiteral("app.api.save");
const QString route = QStringLiteral("/api/method/") + method;

void call(benchmark::State &state, bool write, std::chrono::seconds writeConnectionIdle)
{
    test::FakeSite site(test::FakeSite::Transport::Https);
    site.on("GET", route, test::FakeReply::message(QStringLiteral("ok")));
    site.on("POST", route, test::FakeReply::message(QStringLiteral("ok")));
    HttpClientOptions options;
    options.baseUrl = site.url();
    options.writeConnectionIdle = writeConnectionIdle;
    const FrappeClient client(HttpClient::create(options));
    const MethodParams params{{QStringLiteral("work_order"), QStringLiteral("WO-7")},
                              {QStringLiteral("qty"), 3}};
    const auto once = [&] {
        return write ? client.callMethod(method, params, true) : client.callMethod(method);
    };
    test::awaitTask(once()); // opens the connection the kept-alive cases reuse
    if (write && writeConnectionIdle == 0s &&
        !test::waitUntil([&] { return site.openConnectionCount() == 0; })) {
        state.SkipWithError("the idle connection was not closed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(test::awaitTask(once()));
}

void medianOf60(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Iterations(1)->Repetitions(60)->ReportAggregatesOnly(true)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(call, readOnKeptAliveConnection, false, 1s)->Apply(medianOf60);
BENCHMARK_CAPTURE(call, writeInARun, true, 60s)->Apply(medianOf60);
BENCHMARK_CAPTURE(call, writeOnNewConnection, true, 0s)->Apply(medianOf60);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return tavrik::runBenchmarks(argc, argv);
}
