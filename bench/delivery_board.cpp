// The delivery log with a board of 2,000 deliveries, offscreen, in the light theme: the screen
// built and drawn once its board is at hand, and a switch to another filter whose board is
// loaded already.
#include "core/design/lists/paged_list_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/delivery_centre_screen.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

// Both benchmarks show the screen from one shared container, whose deliveries provider is answered
// by a coroutine that makes each board in memory. Each benchmark warms up first, turning the event
// loop until the list's face is rows, and only then starts its timed loop. A timed pass is then
// the step itself (a new screen or a change of filter), one turn of the event loop, and one frame
// rendered into an image that is allocated beforehand.
constexpr int deliveryCount = 2'000;
const QSize screenSize(900, 800);

// Under "All" the statuses go round in turn: delivery 7 takes statuses[7 % 5], "Retrying". Under
// another filter each delivery has the filter's own status, so both kinds of board hold 2,000
// rows.
QCoro::Task<DeliveryBoard> someBoard(Ref, QString filter)
{
    static const QStringList statuses{"Pending", "Sent", "Retrying", "Failed", "Dead Letter"};
    DeliveryBoard board;
    for (int i = 0; i < deliveryCount; ++i) {
        NotificationDelivery delivery;
        delivery.name = QStringLiteral("ND-%1").arg(i);
        delivery.event = QStringLiteral("Order SO-%1 is ready for pick-up").arg(i);
        delivery.recipientUser = QStringLiteral("driver%1@tavrik.kz").arg(i % 40);
        delivery.status = filter == "All" ? statuses[i % statuses.size()] : filter;
        delivery.channel = i % 2 ? QStringLiteral("Telegram") : QStringLiteral("WhatsApp");
        delivery.attemptCount = i % 4;
        board.deliveries.append(delivery);
    }
    // 2,000 / 5 gives 400 for each status, which is what the round of statuses under "All" adds up
    // to. The summary is the same whatever the filter.
    for (const QString &status : statuses)
        board.summary.insert(status, deliveryCount / statuses.size());
    co_return board;
}

Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
                        deliveriesProvider.overrideWith(&someBoard)});
    return c;
}

std::unique_ptr<DeliveryCentreScreen> makeScreen()
{
    auto screen = std::make_unique<DeliveryCentreScreen>(container());
    screen->resize(screenSize);
    screen->show();
    return screen;
}

void buildDeliveryBoard(benchmark::State &state)
{
    {
        // The boards are read once and kept, as on a second visit.
        auto warm = makeScreen();
        // There is no time limit here: the loop ends only when the rows face is up, so the board
        // must not be empty.
        while (warm->list()->face() != PagedListViewBase::Face::rows)
            QCoreApplication::processEvents();
    }
    settle(3);
    QImage frame(screenSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = makeScreen();
        QCoreApplication::processEvents();
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        // Destroying the screen and running the deletions it deferred are kept out of the measured
        // time.
        state.PauseTiming();
        screen.reset();
        settle(3);
        state.ResumeTiming();
    }
}

void switchToLoadedFilter(benchmark::State &state)
{
    auto screen = makeScreen();
    // "All" comes last because the first timed pass selects "Failed": that pass is then a real
    // change of filter too.
    for (const char *filter : {"Failed", "All"}) {
        screen->selectFilter(filter);
        while (screen->list()->face() != PagedListViewBase::Face::rows)
            QCoreApplication::processEvents();
    }
    settle(3);
    QImage frame(screenSize, QImage::Format_ARGB32_Premultiplied);
    bool failed = false;
    for (auto _ : state) {
        failed = !failed;
        screen->selectFilter(failed ? "Failed" : "All");
        QCoreApplication::processEvents();
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

BENCHMARK(buildDeliveryBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(switchToLoadedFilter)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
