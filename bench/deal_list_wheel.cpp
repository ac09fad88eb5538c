// Wheel notches over the deals list, as the window draws them: 180 deals of mixed heights in a
// shown window, offscreen, in the light theme, a notch at a time towards the end. Each notch is
// the wheel event and the frame it asks for, painted into the window's backing store as the
// window system's next frame would paint it. The figures: the slowest notch, the median, the
// CPU of a notch, and the pixels of the list painted by a notch. The list as the screens show
// it (its viewport fills its background in the page's colour, so the window scrolls it by moving
// its pixels); with Qt filling the viewport's background as well (autoFillBackground); and that
// viewport turned at once after the list's first frame, with no turn of the event loop between
// the notches, so that each notch measures the rows it reaches (no motion, which would draw the
// whole list). Then the list as the screens show it with the pointer resting over its middle, as
// it is while the user turns the wheel: rows that open their deal, as on the deals screen (the card
// under the pointer drawn hovered), and rows that open nothing (the hover shows nothing). Beside
// the pixels painted, the strip a notch brings into view (its height times the viewport's width).
#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/deals/presentation/deal_card.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace tavrik {
namespace {

constexpr int dealCount = 180;
constexpr int notches = 60;
const QSize windowSize(1000, 720);

DealCard dealNumber(int i)
{
    Deal deal;
    deal.name = QStringLiteral("CRM-DEAL-2024-%1").arg(i, 5, 10, QLatin1Char('0'));
    deal.organization = i % 5 == 0 ? QStringLiteral("ТОО «Алматинская мебельная фабрика "
                                                    "корпусной мебели и кухонь на заказ» %1")
                                         .arg(i)
                                   : QStringLiteral("ИП Нурланова %1").arg(i);
    if (i % 3 != 0)
        deal.nextStep = i % 4 == 0 ? QStringLiteral("Перезвонить после замера, уточнить цвет "
                                                    "фасадов, фурнитуру и сроки доставки на объект")
                                   : QStringLiteral("Отправить КП");
    if (i % 2 == 0)
        deal.mobileNo = QStringLiteral("+7 701 555 %1").arg(i, 4, 10, QLatin1Char('0'));
    EntityRow row;
    row.title = deal.organization;
    row.subtitle = deal.nextStep;
    if (i % 7 != 0) {
        row.statusLabel = i % 2 ? QStringLiteral("Квалификация") : QStringLiteral("Переговоры");
        row.statusIntent = i % 2 ? StatusIntent::info : StatusIntent::warning;
    }
    if (deal.mobileNo)
        row.meta.push_back({glyph::phone, *deal.mobileNo});
    return {deal, std::move(row)};
}

Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("ru"))});
    return c;
}

// The list's pixels painted, summed over the paint events of its viewport.
class PaintedArea : public QObject
{
public:
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
        return false;
    }
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A window on the page's surface holding the deals list, its rows all measured.
enum Variant { asShown, opaque, opaqueAtOnce, pointerOverOpening, pointerOverStill };

struct DealsWindow
{
    QWidget window;
    PagedListView<DealCard> *list;

    explicit DealsWindow(Variant variant)
    {
        window.setAutoFillBackground(true);
        QPalette surface = window.palette();
        surface.setColor(QPalette::Window, ThemeHost::current().colors().surface);
        window.setPalette(surface);
        auto noAction = []() -> QCoro::Task<> { co_return; };
        list = new PagedListView<DealCard>(
            container(),
            std::make_unique<EntityRowPainter<DealCard>>(
                [](const DealCard &card) -> const EntityRow & { return card.row; }),
            noAction, noAction, [] { return new QWidget; });
        if (variant == pointerOverOpening)
            list->setOnActivated([](const DealCard &) {});
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        window.resize(windowSize);
        window.show();
        settle(); // the window on the screen
        QWidget &viewport = *list->rowsView()->viewport();
        if (variant == pointerOverOpening || variant == pointerOverStill)
            QCursor::setPos(viewport.mapToGlobal(viewport.rect().center()));
        else
            QCursor::setPos(window.mapToGlobal(QPoint(-100, -100)));
        settle();
        QList<DealCard> deals;
        for (int i = 0; i < dealCount; ++i)
            deals.append(dealNumber(i));
        list->setState(AsyncValue<PagedList<DealCard>>::data({deals, false, false}));
        // (Once shown, after the list's own set-up of its viewport.)
        if (variant == opaque || variant == opaqueAtOnce) {
            viewport.setPalette(surface);
            viewport.setBackgroundRole(QPalette::Window);
            viewport.setAutoFillBackground(true);
        }
        // The rows measured and their entrance over, as when the user turns the wheel.
        QElapsedTimer shown;
        shown.start();
        while (variant != opaqueAtOnce &&
               (shown.elapsed() < 600 || list->rowsView()->isMeasuringLater()))
            settle();
        drawNextFrame();
    }

    // What the window system's next frame does: the window paints what was asked for.
    void drawNextFrame()
    {
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &frame);
    }

    void wheelNotch()
    {
        QWidget &viewport = *list->rowsView()->viewport();
        const QPoint at = viewport.rect().center();
        QWheelEvent event(QPointF(at), QPointF(viewport.mapToGlobal(at)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&viewport, &event);
    }
};

void wheelNotchesOverDeals(benchmark::State &state)
{
    std::vector<double> frameMs;
    double cpuMs = 0;
    qint64 pixels = 0;
    qint64 stripPixels = 0;
    qint64 viewportPixels = 0;
    int frames = 0;
    const auto variant = static_cast<Variant>(state.range(0));
    MotionSettings::instance().setSource([variant] { return variant == opaqueAtOnce; });
    for (auto _ : state) {
        state.PauseTiming();
        DealsWindow deals(variant);
        PaintedArea painted;
        QWidget &viewport = *deals.list->rowsView()->viewport();
        viewport.installEventFilter(&painted);
        viewportPixels = qint64(viewport.width()) * viewport.height();
        state.ResumeTiming();
        for (int notch = 0; notch < notches; ++notch) {
            const int scrolled = deals.list->rowsView()->verticalScrollBar()->value();
            QElapsedTimer wall;
            const double cpu = threadCpuMs();
            wall.start();
            deals.wheelNotch();
            deals.drawNextFrame();
            frameMs.push_back(double(wall.nsecsElapsed()) / 1e6);
            cpuMs += threadCpuMs() - cpu;
            stripPixels += qint64(deals.list->rowsView()->verticalScrollBar()->value() - scrolled) *
                           viewport.width();
            ++frames;
            // What the notch left for later turns of the event loop, as between two frames.
            if (variant != opaqueAtOnce)
                settle();
        }
        state.PauseTiming();
        pixels += painted.pixels;
        viewport.removeEventFilter(&painted);
        state.ResumeTiming();
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["slowest_ms"] = frameMs.back();
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["cpu_ms_notch"] = cpuMs / frames;
    state.counters["px_notch"] = double(pixels) / frames;
    state.counters["strip_px_notch"] = double(stripPixels) / frames;
    state.counters["viewport_px"] = double(viewportPixels);
    MotionSettings::instance().setSource({});
    state.SetLabel(variant == asShown        ? "as the screens show it"
                   : variant == opaque       ? "opaque viewport"
                   : variant == opaqueAtOnce ? "opaque viewport, rows measured as the notches go"
                   : variant == pointerOverOpening ? "pointer over rows that open"
                                                   : "pointer over rows that open nothing");
}

BENCHMARK(wheelNotchesOverDeals)
    ->Arg(asShown)
    ->Arg(opaque)
    ->Arg(opaqueAtOnce)
    ->Arg(pointerOverOpening)
    ->Arg(pointerOverStill)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
