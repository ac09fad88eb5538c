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

#include "support/fake_site.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

const QSize windowSize(1200, 900);

class FixedFile : public BazisFileDialog
{
public:
    QString path;
    QCoro::Task<std::optional<QString>> chooseFile(QWidget *) override { co_return path; }
};

QJsonObject bigPreview()
{
    QJsonArray products;
    for (int p = 0; p < 200; ++p) {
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
        for (qint64 written = 0; written < 50LL * 1024 * 1024; written += line.size())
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

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void drawFrame(QWidget &widget, QImage &frame)
{
    QPainter painter(&frame);
    widget.render(&painter);
}

bool previewShown(QWidget &screen)
{
    QWidget *preview = screen.findChild<QWidget *>(QStringLiteral("bazisPreview"));
    return preview && preview->isVisibleTo(&screen);
}

std::unique_ptr<BazisImportScreen> importedScreen()
{
    auto screen = std::make_unique<BazisImportScreen>(*fixture().container, std::nullopt);
    screen->resize(windowSize);
    screen->show();
    screen->pickFile();
    while (!previewShown(*screen))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return screen;
}

// From the chosen file to the preview's first frame.
void importEndToEnd(benchmark::State &state)
{
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = importedScreen();
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        fixture().site.clearRequests();
        state.ResumeTiming();
    }
}

void scrollFrame(benchmark::State &state)
{
    auto screen = importedScreen();
    QScrollArea *scroll = nullptr;
    for (QScrollArea *area : screen->findChildren<QScrollArea *>())
        if (area->isVisibleTo(screen.get()) && area->verticalScrollBar()->maximum() > 0)
            scroll = area;
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        QScrollBar *bar = scroll->verticalScrollBar();
        bar->setValue((bar->value() + 120) % std::max(1, bar->maximum()));
        ++step;
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

void segmentSwitch(benchmark::State &state)
{
    auto screen = importedScreen();
    auto *segments = screen->findChild<SegmentedChoice *>(QStringLiteral("bazisSegments"));
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    bool materials = false;
    for (auto _ : state) {
        materials = !materials;
        segments->setValue(materials ? QStringLiteral("materials") : QStringLiteral("parts"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

BENCHMARK(importEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(segmentSwitch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavrik::AppFonts::load();
    tavrik::ThemeHost::instance().install(tavrik::AppTheme::light());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
