// Building and scrolling a list of 10,000 rows, offscreen, in the light theme (whose cards cast
// shadows): the cost of a new list state, of one frame while scrolling, and of the next page,
// for rows of one fixed height and for rows measured one by one.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <cmath>

namespace tavrik {
namespace {

// Compares two ways for a list to learn its row heights, with the same rows and the same card
// drawing. The benchmark argument passes through makeList into OrderPainter, where it decides
// whether uniformHeight() gives one height for the whole list or leaves the answer to height(),
// row by row. Each benchmark sets a state on a shown list and draws the list into an image.
// Scrolling and appending prepare their list before the loop, while building makes a new one in
// each iteration.
constexpr int rowCount = 10'000;
const QSize windowSize(420, 800);

// The defaulted comparison covers every field, so a field added later also counts when a new page
// is compared with the rows held.
struct OrderRow
{
    QString name;
    QString customer;
    QString status;
    friend bool operator==(const OrderRow &, const OrderRow &) = default;
};

// Every seventh title gets the longer ending, so long and short titles are mixed throughout the
// list: row 7 has it, row 8 does not.
QList<OrderRow> orders()
{
    QList<OrderRow> rows;
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i)
        rows.append({QStringLiteral("SO-2024-%1 wardrobe with sliding doors and a long name %2")
                         .arg(i, 5, 10, QLatin1Char('0'))
                         .arg(i % 7 == 0 ? QStringLiteral("that wraps onto a second line") : ""),
                     QStringLiteral("Aigerim Nurlanovna, Almaty"),
                     i % 3 ? QStringLiteral("To Deliver") : QStringLiteral("Completed")});
    return rows;
}

// A card as the order lists draw it: the title, the customer, and a status pill.
class OrderPainter : public ListRowPainter<OrderRow>
{
public:
    explicit OrderPainter(bool measured)
        : m_measured(measured)
    {
    }

    // An empty result means that the rows have no common height and must be measured with
    // height(). The uniform height has room for one title line, whatever the length of the titles.
    std::optional<int> uniformHeight() const override
    {
        if (m_measured)
            return std::nullopt;
        return fixedHeight(1);
    }
    // The 32 taken off here matches the 32 that fixedHeight() adds vertically; titleLines() then
    // takes off 96 more for the pill. A row 420 wide leaves 420 - 32 - 96 = 292 for the title.
    int height(const OrderRow &row, int width) const override
    {
        return fixedHeight(titleLines(row.name, width - 32));
    }
    void paint(QPainter &painter, const QRect &rect, const OrderRow &row,
               const RowPaintState &state) const override
    {
        paintRowCard(painter, rect, state, [&row](QPainter &p, const QRect &content) {
            const AppTheme &theme = ThemeHost::current();
            const int titleLine = static_cast<int>(theme.lineHeight(TextRole::titleMedium));
            p.setFont(theme.font(TextRole::titleMedium));
            p.setPen(theme.components().defaultText);
            // The 96 kept free on the right holds the 88 wide pill and a small gap. titleLines()
            // must subtract the same amount, or the measured height no longer fits the wrapping
            // drawn here.
            p.drawText(QRect(content.left(), content.top(), content.width() - 96,
                             content.height() - titleLine),
                       Qt::TextWordWrap, row.name);
            p.setFont(theme.font(TextRole::labelMedium));
            const QRectF pill(content.right() - 88, content.top(), 88, 24);
            // Without a pen the pill gets no outline. The pen has to be set again before the
            // status is drawn, or its text would not appear.
            p.setPen(Qt::NoPen);
            p.setBrush(theme.statusColors().info.lighter(170));
            p.drawRoundedRect(pill, 8, 8);
            p.setPen(theme.statusColors().info);
            p.drawText(pill, Qt::AlignCenter, row.status);
            p.setFont(theme.font(TextRole::bodyMedium));
            p.setPen(theme.colors().onSurfaceVariant);
            p.drawText(
                QRect(content.left(), content.bottom() - titleLine, content.width(), titleLine),
                Qt::AlignLeft | Qt::AlignVCenter, row.customer);
        });
    }
    QString accessibleText(const OrderRow &row) const override { return row.name; }

private:
    // Rounds up after summing, so fractional line heights are not cut off. With line heights of 24
    // and 20, one title line gives 32 + 24 + 4 + 20 = 80 and two give 104.
    static int fixedHeight(int lines)
    {
        const AppTheme &theme = ThemeHost::current();
        return 32 + static_cast<int>(std::ceil(lines * theme.lineHeight(TextRole::titleMedium) + 4 +
                                               theme.lineHeight(TextRole::bodyMedium)));
    }
    // Lays the title out with the font paint() uses and counts its lines, stopping at two, so a
    // longer title costs no further layout and gets no more height. The result is 1 or 2.
    static int titleLines(const QString &text, int width)
    {
        QTextLayout layout(text, ThemeHost::current().font(TextRole::titleMedium));
        layout.beginLayout();
        int lines = 0;
        while (lines < 2) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width decides how much text this line takes, and so where the next createLine()
            // starts. The lower bound of 1 keeps the width positive in a very narrow row.
            line.setLineWidth(std::max(width - 96, 1));
            ++lines;
        }
        layout.endLayout();
        return std::max(lines, 1);
    }

    bool m_measured;
};

Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))});
    return c;
}

std::unique_ptr<PagedListView<OrderRow>> makeList(bool measured)
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto list = std::make_unique<PagedListView<OrderRow>>(
        container(), std::make_unique<OrderPainter>(measured), noAction, noAction,
        [] { return new QWidget; });
    list->resize(windowSize);
    list->show();
    return list;
}

// A new state of 10,000 rows: the model, the layout of every row (measured ones near the view
// only), and the first frame.
void buildList(benchmark::State &state)
{
    const bool measured = state.range(0) != 0;
    const QList<OrderRow> rows = orders();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Made inside the timed part, so creating the widget counts towards the result; destroying
        // it does not.
        auto list = makeList(measured);
        list->setState(AsyncValue<PagedList<OrderRow>>::data({rows, true, false}));
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        list.reset();
        settle();
        state.ResumeTiming();
    }
    state.SetLabel(measured ? "rows measured one by one" : "uniform rows");
}

// One frame of scrolling: 120 px further down (from the top again at the end), then drawn.
void scrollList(benchmark::State &state)
{
    const bool measured = state.range(0) != 0;
    auto list = makeList(measured);
    list->setState(AsyncValue<PagedList<OrderRow>>::data({orders(), true, false}));
    settle();
    QScrollBar &bar = *list->rowsView()->verticalScrollBar();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // With a maximum of 1000 the bar goes from 840 to 960, and then to 0 because 1080 would
        // pass the end. The maximum is read anew at each step, so a range that changes while
        // scrolling is respected.
        bar.setValue(bar.value() + 120 > bar.maximum() ? 0 : bar.value() + 120);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetLabel(QStringLiteral("%1; %2 px of rows")
                       .arg(measured ? "rows measured one by one" : "uniform rows")
                       .arg(bar.maximum())
                       .toStdString());
}

// The next page of 20 rows arriving at a list that already holds 10,000: the comparison with
// the rows held, the layout, and the frame.
void appendPage(benchmark::State &state)
{
    const bool measured = state.range(0) != 0;
    const QList<OrderRow> rows = orders();
    // Appending to this copy leaves rows as it was, so the loop can switch between 10,020 and
    // 10,000 rows.
    QList<OrderRow> longer = rows;
    for (int i = 0; i < 20; ++i)
        longer.append(
            {QStringLiteral("SO-NEW-%1").arg(i), QStringLiteral("Dana"), QStringLiteral("Draft")});
    auto list = makeList(measured);
    list->setState(AsyncValue<PagedList<OrderRow>>::data({rows, true, false}));
    QScrollBar &bar = *list->rowsView()->verticalScrollBar();
    // At the end of the list the new rows arrive next to the visible ones, not far below them.
    bar.setValue(bar.maximum());
    settle();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        list->setState(AsyncValue<PagedList<OrderRow>>::data({longer, true, false}));
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        // Goes back to the shorter list with the clock stopped; otherwise the next iteration would
        // set the same rows again and append nothing.
        list->setState(AsyncValue<PagedList<OrderRow>>::data({rows, true, false}));
        state.ResumeTiming();
    }
    state.SetLabel(measured ? "rows measured one by one" : "uniform rows");
}

// Each benchmark runs twice: argument 0 selects uniform rows, 1 measured ones.
BENCHMARK(buildList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
