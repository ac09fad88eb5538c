// The quotes screen offscreen, in the light theme, scrolled to the end of a list that holds
// 200, 2,000 or 20,000 quotes: the next page of 20 arriving (the controller's states, the
// screen's cards, the list's rows, the layout and the frame). Goal: one 16 ms frame, the same
// whatever the list holds.
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/preferences_store.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"
#include "core/time/clock_provider.h"
#include "features/quotes/application/quotes_controller.h"
#include "features/quotes/presentation/quotes_screen.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

const QSize windowSize(420, 800);
const QDateTime now(QDate(2024, 3, 20), QTime(12, 0));

Quote pagedQuote(int i)
{
    Quote quote;
    quote.name = QStringLiteral("SAL-QTN-2024-%1").arg(i, 5, 10, QLatin1Char('0'));
    quote.status = allQuoteStatuses[static_cast<std::size_t>(i % 8)];
    if (i % 3)
        quote.customerName = QStringLiteral("Aigerim Nurlanovna %1").arg(i);
    quote.partyName = QStringLiteral("CUST-%1").arg(i);
    quote.validTill = LooseDate{QDate(2024, 3, 1).addDays(i % 40).startOfDay(), true};
    quote.grandTotal = 150'000.0 + i * 17.5;
    if (i % 5 == 0)
        quote.currency = QStringLiteral("USD");
    return quote;
}

QList<Quote> pagedQuotes(int count, int from = 0)
{
    QList<Quote> list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i)
        list.append(pagedQuote(i));
    return list;
}

// The list without a server: the rows held are set by the benchmark, each next page is made
// at once.
class HeldQuotes : public QuotesController
{
public:
    QCoro::Task<List> build(Ref) override { co_return List{{}, true, false}; }
    void hold(const QList<Quote> &rows) { publish(List{rows, true, false}); }

protected:
    QCoro::Task<ListPage<Quote>> fetchPage(Ref, int offset, int limit) override
    {
        co_return ListPage<Quote>::whole(pagedQuotes(limit, offset));
    }
};

// Recent searches kept nowhere.
class NoPreferences : public PreferencesStore
{
public:
    std::optional<QString> string(const QString &) const override { return std::nullopt; }
    std::optional<QStringList> stringList(const QString &) const override { return std::nullopt; }
    void setString(const QString &, const QString &) override {}
    void setStringList(const QString &, const QStringList &) override {}
    void remove(const QString &) override {}
};

// A page arriving at the end of a list of state.range(0) quotes.
void pageArrives(benchmark::State &state)
{
    const QList<Quote> held = pagedQuotes(int(state.range(0)));
    Container container({
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
        clockProvider.overrideWithValue(Clock([] { return now; })),
        sharedPreferencesProvider.overrideWithValue(
            std::shared_ptr<PreferencesStore>(std::make_shared<NoPreferences>())),
        quotesControllerProvider.overrideWith(
            [] { return std::unique_ptr<QuotesController>(std::make_unique<HeldQuotes>()); }),
    });
    auto &controller = static_cast<HeldQuotes &>(container.notifier(quotesControllerProvider));
    QuotesScreen screen(container);
    screen.resize(windowSize);
    screen.show();
    settle(3);
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        // Scrolling to the end asks for a page itself: the rows held are set again after it.
        controller.hold(held);
        settle(3);
        screen.list()->rowsView()->doItemsLayout();
        QScrollBar &bar = *screen.list()->rowsView()->verticalScrollBar();
        bar.setValue(bar.maximum());
        settle(3);
        controller.hold(held);
        settle(3);
        screen.list()->rowsView()->doItemsLayout();
        // The rows the setup left unmeasured are measured on later turns, a quarter of a frame
        // each: done before the page arrives, as they are long before a user has scrolled to
        // the end of thousands of rows.
        while (screen.list()->rowsView()->isMeasuringLater())
            settle(1);
        state.ResumeTiming();
        auto loading = controller.loadMore();
        settle(3);
        drawFrame(screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    if (screen.list()->items().size() != held.size() + QuotesController::pageSize)
        state.SkipWithError("the page did not arrive");
}

BENCHMARK(pageArrives)->Arg(200)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
