// The enquiry pipeline screen offscreen in the light theme with two loaded captures (one at its
// order step, one just recorded): building the screen up to its first frame, switching between
// the captures, and decoding the thumbnail of one 12-megapixel JPEG.
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_photo_thumbnail.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_screen.h"
#include "features/team/application/team_providers.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

// The screen benchmarks share one container and one router, both made at first use, and the
// container's overrides hand the screen its captures, pipelines and staff as ready values. One
// benchmark makes a new screen for each pass, while the other keeps a single screen and alternates
// its capture. Both let posted events run before they render the frame, so that the frame shows
// the finished state. The thumbnail benchmark needs neither container nor router: it writes its
// own JPEG to a temporary directory, then decodes it again and again.
const QSize windowSize(720, 900);

CaptureSummary captureOf(const QString &name, const QString &spoken)
{
    CaptureSummary capture;
    capture.name = name;
    capture.spokenText = spoken;
    capture.customerHint = QStringLiteral("Айгерим");
    return capture;
}

Container &container()
{
    // Filled up to the order step: the enquiry, customer, measurement and proposal are all
    // present, so the screen has results to show for the earlier steps.
    EnquiryRodoPipelineData ordered;
    ordered.capture = captureOf("CAP-1", "Кухня угловая, 3 метра, фасады МДФ");
    ordered.enquiry = QStringLiteral("CRM-OPP-7");
    ordered.customer = QStringLiteral("CUST-1");
    ordered.measurement = MeasurementResult{QStringLiteral("3200x600, h=2100"), {}};
    ordered.proposal = ProposalResult{QStringLiteral("SAL-QTN-3"), QStringLiteral("2026-12-28")};
    ordered.step = EnquiryRodoStep::Order;
    // Only the capture is set. The step and the results keep their defaults, which makes this the
    // short pipeline of the two.
    EnquiryRodoPipelineData recorded;
    recorded.capture = captureOf("CAP-2", "Шкаф-купе в прихожую");
    QList<TeamMember> staff;
    for (int i = 0; i < 30; ++i) {
        TeamMember member;
        member.email = QStringLiteral("m%1@tavrik.kz").arg(i);
        member.displayName = QStringLiteral("Measurer %1").arg(i);
        member.enabled = true;
        staff.append(member);
    }
    // Initialised by the first call alone; later calls return the same container, so a change to
    // the values above counts only if it is made before that call.
    static Container c({
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("ru")),
        recentCapturesProvider.overrideWithValue({ordered.capture, recorded.capture}),
        enquiryPipelineProvider(QStringLiteral("CAP-1")).overrideWithValue(ordered),
        enquiryPipelineProvider(QStringLiteral("CAP-2")).overrideWithValue(recorded),
        teamMembersProvider.overrideWithValue(staff),
    });
    return c;
}

Router &router()
{
    static Router r{RouteTable::application(), {}, QStringLiteral("/enquiry-flow")};
    return r;
}

// From nothing to the first frame of a loaded pipeline.
void buildPipeline(benchmark::State &state)
{
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = std::make_unique<EnquiryRodoScreen>(container(), router());
        screen->resize(windowSize);
        screen->show();
        // Layout requests are delivered first, to all widgets, so that sizes are worked out before
        // the other posted events run and before the frame is drawn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settle();
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        screen.reset();
        settle();
        state.ResumeTiming();
    }
}

// Choosing the other capture up to its next frame.
void switchCaptures(benchmark::State &state)
{
    auto screen = std::make_unique<EnquiryRodoScreen>(container(), router());
    screen->resize(windowSize);
    screen->show();
    settle();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    bool second = false;
    for (auto _ : state) {
        // The first pass chooses CAP-2, the next CAP-1, and so on. From the second pass onwards
        // each choice differs from the one before it.
        second = !second;
        screen->chooseCapture(second ? QStringLiteral("CAP-2") : QStringLiteral("CAP-1"));
        settle();
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

// One thumbnail of a 4000 x 3000 JPEG.
void decodeThumbnail(benchmark::State &state)
{
    // The directory is removed with its contents when this object goes, so it has to outlive the
    // timed loop that reads the photo.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(photo.rect(), gradient);
    // Painting must be finished before the image is saved; the encoding and the write to disk also
    // stay ahead of the timed loop.
    painter.end();
    photo.save(path, "JPEG", 90);
    for (auto _ : state) {
        const QPixmap thumbnail =
            EnquiryRodoPhotoThumbnail::decode(path, EnquiryRodoPhotoThumbnail::side);
        // The key is cheap to read and depends on the pixmap, which is enough to keep the decoded
        // result in use.
        benchmark::DoNotOptimize(thumbnail.cacheKey());
    }
}

BENCHMARK(buildPipeline)->Unit(benchmark::kMillisecond);
BENCHMARK(switchCaptures)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeThumbnail)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
