// The lead list with 10,000 leads, offscreen, in the light theme (whose cards cast shadows):
// a new list state (the cards made from the leads, the rows laid out and the first frame), one
// frame while scrolling, and the next page of 20 arriving at the end of the list. The quote list
// the same way: 10,000 quotes made into cards at one moment (chip by expiry, money and the
// validity date formatted) and laid out with the first frame.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/leads/presentation/lead_card.h"
#include "features/quotes/presentation/quote_card.h"
#include "l10n/lookup_app_localizations.h"
#include "list_frames.h"

#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int leadCount = 10'000;
const QSize windowSize(420, 800);

Lead leadNumber(int i)
{
    Lead lead;
    lead.name = QStringLiteral("CRM-LEAD-2024-%1").arg(i, 5, 10, QLatin1Char('0'));
    lead.status = i % 3 ? QStringLiteral("Qualified") : QStringLiteral("New");
    lead.leadName = i % 7 ? QStringLiteral("Aigerim Nurlanovna %1").arg(i)
                          : QStringLiteral("Aigerim Nurlanovna Seitkaliyeva, kitchen and "
                                           "wardrobe for the new flat %1")
                                .arg(i);
    lead.organization = QStringLiteral("Tavrik LLP");
    lead.mobileNo = QStringLiteral("+7 701 555 %1").arg(i % 10'000, 4, 10, QLatin1Char('0'));
    lead.source = i % 2 ? QStringLiteral("Instagram") : QStringLiteral("Recommendation");
    lead.converted = i % 11 == 0;
    return lead;
}

QList<Lead> leads(int count, int from = 0)
{
    QList<Lead> list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i)
        list.append(leadNumber(i));
    return list;
}

const StatusCatalog &catalog()
{
    static const StatusCatalog statuses({{QStringLiteral("New"), CrmStatusType::open, 1},
                                         {QStringLiteral("Qualified"), CrmStatusType::ongoing, 2}});
    return statuses;
}

Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))});
    return c;
}

const std::shared_ptr<const AppLocalizations> &english()
{
    static const auto texts = lookupAppLocalizations("en");
    return texts;
}

const AppLocalizations &l10n()
{
    return *english();
}

AsyncValue<PagedList<LeadCard>> cardsOf(const QList<Lead> &rows)
{
    return leadCards(AsyncValue<PagedList<Lead>>::data({rows, true, false}), catalog(), l10n());
}

std::unique_ptr<PagedListView<LeadCard>> makeList()
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto list = std::make_unique<PagedListView<LeadCard>>(
        container(),
        std::make_unique<EntityRowPainter<LeadCard>>(
            [](const LeadCard &card) -> const EntityRow & { return card.row; }),
        noAction, noAction, [] { return new QWidget; });
    list->resize(windowSize);
    list->show();
    return list;
}

// The leads arrive: their cards, the rows near the view measured, all laid out, the first frame.
void buildLeadList(benchmark::State &state)
{
    const QList<Lead> rows = leads(leadCount);
    measureListBuild(state, windowSize, makeList, [&] { return cardsOf(rows); });
}

// One frame of scrolling, 120 px further down (from the top again at the end).
void scrollLeadList(benchmark::State &state)
{
    measureListScroll(state, windowSize, makeList, [] { return cardsOf(leads(leadCount)); });
}

// The next 20 leads arriving at a list of 10,000 scrolled to its end: the cards of the new
// state, the comparison with the rows held, the layout and the frame.
void appendLeadPage(benchmark::State &state)
{
    const QList<Lead> rows = leads(leadCount);
    const QList<Lead> longer = rows + leads(20, leadCount);
    measureListAppend(
        state, windowSize, makeList, [&] { return cardsOf(rows); },
        [&] { return cardsOf(longer); });
}

Quote quoteNumber(int i)
{
    Quote quote;
    quote.name = QStringLiteral("SAL-QTN-2024-%1").arg(i, 5, 10, QLatin1Char('0'));
    quote.status = allQuoteStatuses[static_cast<std::size_t>(i % 8)];
    if (i % 3)
        quote.customerName = QStringLiteral("Aigerim Nurlanovna %1").arg(i);
    quote.partyName = QStringLiteral("CUST-%1").arg(i);
    const QDate day = QDate(2024, 3, 1).addDays(i % 40);
    quote.validTill = LooseDate{day.startOfDay(), true};
    quote.grandTotal = 150'000.0 + i * 17.5;
    if (i % 5 == 0)
        quote.currency = QStringLiteral("USD");
    return quote;
}

// The quotes arrive: each card made at one moment (the clock read once for the whole list),
// the rows near the view measured, all laid out, the first frame.
void buildQuoteList(benchmark::State &state)
{
    QList<Quote> rows;
    rows.reserve(leadCount);
    for (int i = 0; i < leadCount; ++i)
        rows.append(quoteNumber(i));
    const QDateTime now(QDate(2024, 3, 20), QTime(12, 0));
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    auto noAction = []() -> QCoro::Task<> { co_return; };
    for (auto _ : state) {
        PagedListView<QuoteCard> list(
            container(),
            std::make_unique<EntityRowPainter<QuoteCard>>(
                [](const QuoteCard &card) -> const EntityRow & { return card.row(); }),
            noAction, noAction, [] { return new QWidget; });
        list.resize(windowSize);
        list.show();
        list.setState(
            quoteCards(AsyncValue<PagedList<Quote>>::data({rows, true, false}), now, english()));
        drawFrame(list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

BENCHMARK(buildLeadList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollLeadList)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendLeadPage)->Unit(benchmark::kMillisecond);
BENCHMARK(buildQuoteList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
