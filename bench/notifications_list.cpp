// The notifications list with 10,000 rows, offscreen, in the light theme: a new list state
// (the rows near the view measured, the first frame), one frame while scrolling, and one frame
// while an unread card is dragged over its swipe background.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/motion/swipe_drag.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/notifications/presentation/notification_row_painter.h"
#include "frames.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int rowCount = 10'000;
const QSize windowSize(720, 800);

QList<NotificationRow> notifications()
{
    const auto formats = lookupDisplayFormats(QStringLiteral("en"));
    const QDateTime start(QDate(2026, 3, 5), QTime(14, 30));
    QList<NotificationRow> rows;
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        AppNotification n;
        n.name = QStringLiteral("NL-%1").arg(i);
        n.type = i % 2 ? NotificationType::assignment : NotificationType::mention;
        n.subject =
            QStringLiteral("Olga assigned the lead LEAD-%1 to you%2")
                .arg(i)
                .arg(i % 5 == 0 ? QStringLiteral(", with a note long enough to wrap onto a second "
                                                 "line of the card on a window of this width")
                                : QString());
        n.read = i % 3 == 0;
        n.documentType = QStringLiteral("CRM Lead");
        n.documentName = QStringLiteral("LEAD-%1").arg(i);
        n.creation = start.addSecs(-60 * i);
        rows.append(NotificationRow::of(n, *formats));
    }
    return rows;
}

Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))});
    return c;
}

std::unique_ptr<PagedListView<NotificationRow>> makeList()
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto list = std::make_unique<PagedListView<NotificationRow>>(
        container(), std::make_unique<NotificationRowPainter>(), noAction, noAction,
        [] { return new QWidget; });
    list->setSwipeAction(
        {58984, [] { return ThemeHost::current().colors().primary; }},
        [](const NotificationRow &row) { return !row.notification.read; },
        [](const NotificationRow &) {});
    list->resize(windowSize);
    list->show();
    return list;
}

void mouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A new state of 10,000 rows: the model, the measuring of the rows near the view, and the
// first frame.
void buildList(benchmark::State &state)
{
    const QList<NotificationRow> rows = notifications();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto list = makeList();
        list->setState(AsyncValue<PagedList<NotificationRow>>::data({rows, true, false}));
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        list.reset();
        settle();
        state.ResumeTiming();
    }
}

// One frame of scrolling: 120 px further down (from the top again at the end), then drawn.
void scrollList(benchmark::State &state)
{
    auto list = makeList();
    list->setState(AsyncValue<PagedList<NotificationRow>>::data({notifications(), true, false}));
    settle();
    QScrollBar &bar = *list->rowsView()->verticalScrollBar();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar.setValue(bar.value() + 120 > bar.maximum() ? 0 : bar.value() + 120);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetLabel(QStringLiteral("%1 px of rows").arg(bar.maximum()).toStdString());
}

// One frame of dragging an unread card: the pointer 4 px further (back to the start at the end
// of the card), the card moved and its swipe background drawn.
void dragFrame(benchmark::State &state)
{
    auto list = makeList();
    list->setState(AsyncValue<PagedList<NotificationRow>>::data({notifications(), true, false}));
    settle();
    PagedRowsView &rows = *list->rowsView();
    QWidget *viewport = rows.viewport();
    const QRect box = rows.visualRect(rows.model()->index(1, 0)); // NL-1 is unread
    const QPoint start(box.left() + 40, box.center().y());
    mouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, start + QPoint(20, 0), Qt::LeftButton);
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    int dx = 20;
    for (auto _ : state) {
        dx = dx + 4 > box.width() ? 20 : dx + 4;
        mouse(viewport, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    if (!rows.swipeDrag().isDragging())
        state.SkipWithError("the card was not dragged");
    mouse(viewport, QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
}

BENCHMARK(buildList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollList)->Unit(benchmark::kMicrosecond);
BENCHMARK(dragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
