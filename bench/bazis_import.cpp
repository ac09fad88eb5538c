// The Bazis import screen offscreen in the light theme against the in-process site on loopback:
// a 50 MB export chosen, sent for inspection and its preview of 200 products with 20,000 parts
// read and built up to its first frame; then one scrolled frame of that preview and one switch
// of a product's list.
#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "features/bazis/data/bazis_repository.h"
#include "features/bazis/presentation/bazis_file_dialog.h"
#include "features/bazis/presentation/bazis_import_screen.h"
#include "l10n/lookup_app_localizations.h"

#include "frames.h"
#include "screen_bench_main.h"
#include "support/fake_site.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

// Drives the import screen through a container whose file dialog, repository and language are
// replaced, so that an import needs neither a person nor a remote server. fixture() builds the
// fake site, the export on disk and that container once; importedScreen() then picks the file and
// turns the event loop until previewComplete() sees the whole preview or the deadline passes. One
// benchmark times that import itself, the other two do it before their loops and time a step on
// the finished screen. A null screen ends a benchmark with an error.
const QSize windowSize(1200, 900);
// Sets the size of the reply and the exact number of cards previewComplete() waits for. The totals
// in bigPreview() are written out for 200 products (200 x 100 parts = 20,000, 200 x 12 materials =
// 2,400, 200 x 6 operations = 1,200), so a change here needs them changed too.
constexpr int productCount = 200;
constexpr qint64 exportBytes = 50LL * 1024 * 1024;
// A preview that has not shown by then is not coming (the screen shows a failure instead).
constexpr int importDeadlineMs = 120000;

// Stands in for the file dialog: it ignores the parent and the text it is given and answers with
// path at once, without suspending. The path has to be set before the screen asks for a file.
class FixedFile : public BazisFileDialog
{
public:
    QString path;
    QCoro::Task<std::optional<QString>> chooseFile(QWidget *, QString) override
    {
        // QCoro moves from a returned lvalue of another type than the task's: hand over a copy.
        co_return std::optional<QString>(path);
    }
};

// The reply is built from counters and not from the export, so the file's content has no influence
// on the preview. Part codes join both counters, as in P-3-17, and stay unique over the whole
// reply.
QJsonObject bigPreview()
{
    QJsonArray products;
    for (int p = 0; p < productCount; ++p) {
        QJsonArray parts, materials, operations;
        for (int i = 0; i < 100; ++i)
            parts.append(QJsonObject{{"name", QStringLiteral("Деталь %1").arg(i)},
                                     {"block", "Корпус"},
                                     {"code", QStringLiteral("P-%1-%2").arg(p).arg(i)},
                                     {"length", 718.4 + i},
                                     {"width", 400},
                                     {"thickness", 16},
                                     {"qty", 2},
                                     {"edges", QJsonArray{"ПВХ 2 мм", "ABS 0,4"}}});
        for (int i = 0; i < 12; ++i)
            materials.append(QJsonObject{{"name", QStringLiteral("ЛДСП %1").arg(i)},
                                         {"qty", 3.5},
                                         {"unit", "м²"},
                                         {"owner", "Склад"}});
        for (int i = 0; i < 6; ++i)
            operations.append(
                QJsonObject{{"name", QStringLiteral("Операция %1").arg(i)}, {"minutes", 12.5}});
        products.append(QJsonObject{{"name", QStringLiteral("Изделие %1").arg(p)},
                                    {"article", QStringLiteral("A-%1").arg(p)},
                                    {"qty", 1},
                                    {"price", 125000},
                                    {"parts", parts},
                                    {"materials", materials},
                                    {"operations", operations}});
    }
    return {{"products", products},
            {"totals",
             QJsonObject{
                 {"products", 200}, {"parts", 20000}, {"materials", 2400}, {"operations", 1200}}}};
}

// Members are destroyed in reverse order, so the container goes first, while the site and the
// folder with the export still exist.
struct Fixture
{
    test::FakeSite site;
    QTemporaryDir folder;
    std::shared_ptr<FixedFile> dialog = std::make_shared<FixedFile>();
    std::unique_ptr<Container> container;

    Fixture()
    {
        site.on("POST", QStringLiteral("/api/method/") + BazisRepository::inspectPath,
                test::FakeReply::message(bigPreview()));
        dialog->path = folder.filePath(QStringLiteral("project.xml"));
        QFile file(dialog->path);
        file.open(QIODevice::WriteOnly);
        const QByteArray line =
            "<Panel Name=\"Бок\" Length=\"718.4\" Width=\"400\" Thickness=\"16\"/>\n";
        // Whole lines are written until the size is reached, so the file may run over by less than
        // one line. At 65 bytes a line in UTF-8, 806,597 lines make 52,428,805 bytes, 5 more than
        // asked for. The QFile closes when the constructor ends, which flushes the last of it
        // before a screen can read the file.
        for (qint64 written = 0; written < exportBytes; written += line.size())
            file.write(line);
        HttpClientOptions options;
        options.baseUrl = site.url();
        container = std::make_unique<Container>(std::vector<Override>{
            appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("ru")),
            bazisRepositoryProvider.overrideWithValue(
                std::make_shared<const BazisRepository>(FrappeClient(HttpClient::create(options)))),
            bazisFileDialogProvider.overrideWithValue(std::shared_ptr<BazisFileDialog>(dialog))});
    }
};

// Built at the first call and shared by the benchmarks, so the export is written once per process.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The preview with every product's card in it.
bool previewComplete(QWidget &screen)
{
    QWidget *preview = screen.findChild<QWidget *>(QStringLiteral("bazisPreview"));
    // The count must match exactly, so a preview that is visible but has only 120 of its 200 cards
    // does not pass.
    return preview && preview->isVisibleTo(&screen) &&
           preview->findChildren<QWidget *>(QStringLiteral("bazisProduct")).size() == productCount;
}

// The longest time the event loop went without turning while it ran: how long the window
// would have stood frozen.
class StretchMeter
{
public:
    StretchMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        // Each timeout takes the milliseconds since the one before and restarts the count. With a
        // free loop that is about 1; a handler that holds the loop for 40 ms delays the next
        // timeout, which then records about 40. A stretch enters the figure only at the timeout
        // that ends it.
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTurn.restart()); });
        // Started before the timer, because restart() is undefined on an elapsed timer that was
        // never started.
        m_sinceTurn.start();
        m_timer.start();
    }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTurn;
    qint64 m_longest = 0;
};

// The screen with the export read and its whole preview laid out; null when it did not come
// within the deadline.
std::unique_ptr<BazisImportScreen> importedScreen(qint64 *longestStretch = nullptr)
{
    auto screen = std::make_unique<BazisImportScreen>(*fixture().container, std::nullopt);
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::processEvents(); // the prompt's first frame: not part of the import
    // Created after the prompt's events are handled and before the file is picked, so that the
    // figure covers the import alone.
    StretchMeter meter;
    screen->pickFile();
    QDeadlineTimer deadline(importDeadlineMs);
    while (!previewComplete(*screen)) {
        if (deadline.hasExpired())
            return nullptr;
        // Handles events for up to 50 ms before the preview and the deadline are checked again. A
        // handler that has begun is not cut short, so a pass can take longer.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // Delivers the pending layout requests of every object in this thread, so that the next frame
    // is drawn with the final geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (longestStretch)
        *longestStretch = std::max(*longestStretch, meter.longest());
    return screen;
}

// From the chosen file to the whole preview's first frame.
void importEndToEnd(benchmark::State &state)
{
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    qint64 longestStretch = 0;
    for (auto _ : state) {
        auto screen = importedScreen(&longestStretch);
        if (!screen) {
            state.SkipWithError("the preview did not show");
            // SkipWithError() does not leave the loop by itself.
            break;
        }
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        // Destroying the screen and clearing the site's requests stay outside the timing, and each
        // pass starts with a new screen.
        screen.reset();
        QCoreApplication::processEvents();
        fixture().site.clearRequests();
        state.ResumeTiming();
    }
    state.counters["longest_ui_stretch_ms"] = double(longestStretch);
}

void scrollFrame(benchmark::State &state)
{
    auto screen = importedScreen();
    if (!screen) {
        state.SkipWithError("the preview did not show");
        return;
    }
    QScrollArea *scroll = nullptr;
    // Takes the last area that is visible and has something to scroll, since the loop does not
    // stop at the first match.
    for (QScrollArea *area : screen->findChildren<QScrollArea *>())
        if (area->isVisibleTo(screen.get()) && area->verticalScrollBar()->maximum() > 0)
            scroll = area;
    if (!scroll) {
        state.SkipWithError("the preview does not scroll");
        return;
    }
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QScrollBar *bar = scroll->verticalScrollBar();
        // Wraps by remainder: with a maximum of 1000, 960 is followed by 80, so the next round
        // stops at other offsets. The lower bound of 1 avoids a division by zero if the range
        // becomes empty.
        bar->setValue((bar->value() + 120) % std::max(1, bar->maximum()));
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

void segmentSwitch(benchmark::State &state)
{
    auto screen = importedScreen();
    if (!screen) {
        state.SkipWithError("the preview did not show");
        return;
    }
    auto *segments = screen->findChild<SegmentedChoice *>(QStringLiteral("bazisSegments"));
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    bool materials = false;
    for (auto _ : state) {
        // Flipped before use, so the first pass shows materials and each later pass is a real
        // change. The result averages both directions, 12 materials and 100 parts in the reply.
        materials = !materials;
        segments->setValue(materials ? QStringLiteral("materials") : QStringLiteral("parts"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

// The count is fixed at three whole imports; without it the library would choose the number of
// passes from the time they take.
BENCHMARK(importEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(segmentSwitch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
