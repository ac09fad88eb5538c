// The screens that show a list the server may send far more of than was asked for, each
// offscreen in the light theme against the in-process site on loopback, which answers with
// 20,000 rows: from the screen made to its rows shown, the longest time the event loop went
// without turning (how long the window would have stood frozen) and the memory the process
// holds then (run one screen at a time with --benchmark_filter for its own peak). Then a resource
// list and a method's list of as many rows read by the client alone, from the request to the
// page of rows kept.
#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/api/http_client_providers.h"
#include "core/auth/session_controller.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/dashboard/presentation/dashboard_screen.h"
#include "features/hardware/data/hardware_repository.h"
#include "features/hardware/presentation/hardware_screen.h"
#include "features/items/data/items_repository.h"
#include "features/items/presentation/item_tile.h"
#include "features/items/presentation/items_screen.h"
#include "features/notifications/data/notification_repository.h"
#include "features/notifications/presentation/notifications_screen.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/presentation/work_order_detail_view.h"
#include "features/today/data/events_repository.h"
#include "features/today/data/today_repository.h"
#include "features/today/presentation/event_card.h"
#include "features/today/presentation/today_screen.h"

#include "frames.h"
#include "screen_bench_main.h"
#include "support/fake_site.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace tavrik {
namespace {

// Each benchmark prepares its replies on a fake site, moves the site to a thread of its own, and
// then runs the client on the main thread while a 1 ms timer records the longest gap between turns
// of the event loop. The screens are described by Screen values, which one function runs: serve
// the replies, make the widget, turn the loop until the rows show, then read the memory. The two
// client benchmarks leave out the widgets and wait for a list call instead. Replies have to be set
// up before the site changes thread, and the site has to outlive the object that runs that thread.
const QSize windowSize(1200, 900);
constexpr int rowCount = 20000;
// A screen whose rows have not shown by then is reported as not shown.
constexpr int showDeadlineMs = 300000;

const QString methodPrefix = QStringLiteral("/api/method/");

// The site answers from a thread of its own while it is served, as a server answers from another
// machine: its writing of megabytes into the connection (tens of milliseconds in one call) is
// then no part of the window's stalls, only the client's reading of them is.
class SiteThread
{
public:
    // Keeps a reference only, so the site must be declared before this object and is destroyed
    // after it. Its replies are registered beforehand, while the site still belongs to the calling
    // thread.
    explicit SiteThread(test::FakeSite &site)
        : m_site(site)
    {
        // An object can be pushed to another thread only from the one it lives in, so this is done
        // here by the caller. Events for the site wait in the new thread's queue until its loop
        // starts.
        m_site.moveToThread(&m_thread);
        m_thread.start();
    }
    SiteThread(const SiteThread &) = delete;
    SiteThread &operator=(const SiteThread &) = delete;
    ~SiteThread()
    {
        // Handed back from its own thread, where it and its connections live until then.
        QThread *home = QThread::currentThread();
        // The call blocks until the site has moved, which needs the site's event loop still
        // running: quitting first would leave nobody to run the lambda. The destructor must itself
        // run outside that thread, or it would wait for itself.
        QMetaObject::invokeMethod(
            &m_site, [this, home] { m_site.moveToThread(home); }, Qt::BlockingQueuedConnection);
        // quit() only asks the loop to end. wait() is needed as well, since a QThread must not be
        // destroyed while it is still running.
        m_thread.quit();
        m_thread.wait();
    }

private:
    test::FakeSite &m_site;
    QThread m_thread;
};

// The longest time the event loop went without turning while it ran.
class StretchMeter
{
public:
    // Counts from its construction and must be made on the thread it is to watch, because its
    // timer fires from that thread's event loop.
    StretchMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        // Timeouts missed during a stall do not pile up: after a handler of 40 ms the timer fires
        // once, restart() returns about 40 and the count begins again at zero. An idle loop reads
        // about 1 ms, so that is the floor of the figure.
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTurn.restart()); });
        m_sinceTurn.start();
        m_timer.start();
    }
    // The time since the last turn is included, so a stall that has not yet given the timer a
    // chance still counts. With 12 ms recorded and 30 ms gone since the last turn, the answer is
    // 30.
    qint64 longest() const { return std::max(m_longest, m_sinceTurn.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTurn;
    qint64 m_longest = 0;
};

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const QByteArray &key)
{
    // The file is Linux's own view of the process. If it cannot be opened, or holds no such line,
    // the result is -1, which no real size can be.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the whole name match. For "VmRSS: 204800 kB" the text after the colon is
    // trimmed and cut at the first space, and 204800 / 1024 gives 200 MiB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').constFirst().toDouble() / 1024;
    return -1;
}

// Calls the maker with 0 to 19,999, so rows that put the number in their name are all distinct.
// The array is built while the site is being set up, ahead of the timed loops.
QJsonArray rowsOf(const std::function<QJsonObject(int)> &row)
{
    QJsonArray rows;
    for (int i = 0; i < rowCount; ++i)
        rows.append(row(i));
    return rows;
}

// An item of the items list, as its whitelisted method answers with it.
QJsonObject itemRow(int i)
{
    return QJsonObject{{"code", QStringLiteral("CAB-%1").arg(i)},
                       {"name", QStringLiteral("Шкаф %1").arg(i)},
                       {"unit", "pcs"},
                       {"price", 125000}};
}

FrappeClient clientOf(const test::FakeSite &site)
{
    HttpClientOptions options;
    options.baseUrl = site.url();
    return FrappeClient(HttpClient::create(options));
}

// What sets one screen apart from another in the shared benchmark. serve runs once, before the
// site moves to its thread; make runs in each pass, within the measured stretch; shown is asked
// again after each turn of the loop, so it should stay cheap.
struct Screen
{
    std::function<void(test::FakeSite &)> serve;
    std::function<std::unique_ptr<QWidget>(Container &, Router &)> make;
    std::function<bool(QWidget &)> shown; // its rows are on screen
};

// For lists whose rows are looked for in the view's model rather than as child widgets. A view
// without a model is passed over, and one view with at least one row is enough.
bool paintedRowsShown(QWidget &screen)
{
    for (PagedRowsView *rows : screen.findChildren<PagedRowsView *>())
        if (rows->model() && rows->model()->rowCount() > 0)
            return true;
    return false;
}

const Screen workOrderDetail{
    [](test::FakeSite &site) {
        // The single order carries the name the view is opened with below, WO-1; the large reply
        // is the list of its operations.
        site.on("GET", methodPrefix + WorkOrderRepository::workOrdersPath,
                test::FakeReply::message(QJsonObject{
                    {"orders", QJsonArray{QJsonObject{{"name", "WO-1"},
                                                      {"status", "In Process"},
                                                      {"qty", 10},
                                                      {"produced_qty", 4},
                                                      {"item_name", "Кухня «Алма» 2,4 м"}}}}}));
        site.on("GET", methodPrefix + WorkOrderRepository::operationsPath,
                test::FakeReply::message(
                    QJsonObject{{"operations", rowsOf([](int i) {
                                     return QJsonObject{{"name", QStringLiteral("OP-%1").arg(i)},
                                                        {"operation", "Раскрой"},
                                                        {"workstation", "Раскрой"},
                                                        {"status", "Pending"},
                                                        {"completed_qty", 3},
                                                        {"planned_minutes", 45.5},
                                                        {"sequence", i}};
                                 })}}));
    },
    [](Container &container, Router &router) -> std::unique_ptr<QWidget> {
        return std::make_unique<WorkOrderDetailView>(container, router, QStringLiteral("WO-1"));
    },
    [](QWidget &screen) { return screen.findChild<QWidget *>(QStringLiteral("operationCard")); }};

// The large part is the attention list, whose kinds alternate: odd rows are overdue tasks, even
// rows pending actions. The screen counts as shown when the first attention card exists, not when
// all rows have one.
const Screen dashboard{
    [](test::FakeSite &site) {
        site.on("GET", methodPrefix + NotificationRepository::countPath,
                test::FakeReply::message(0));
        site.on("GET", methodPrefix + DashboardRepository::summaryPath,
                test::FakeReply::message(QJsonObject{
                    {"metrics", QJsonObject{{"overdue_tasks", rowCount}}},
                    {"attention", rowsOf([](int i) {
                         return QJsonObject{{"kind", i % 2 ? "overdue_task" : "pending_action"},
                                            {"title", QStringLiteral("Call back %1").arg(i)},
                                            {"subtitle", "Анна Иванова"},
                                            {"due", "2026-03-05 14:30"}};
                     })}}));
    },
    [](Container &container, Router &router) -> std::unique_ptr<QWidget> {
        return std::make_unique<DashboardScreen>(container, router);
    },
    [](QWidget &screen) { return screen.findChild<QWidget *>(QStringLiteral("attentionCard")); }};

// Only the events are numerous; the summary is a single small object. One EventCard among the
// screen's children marks the rows as shown.
const Screen today{
    [](test::FakeSite &site) {
        site.on("GET", methodPrefix + TodayRepository::summaryPath,
                test::FakeReply::message(QJsonObject{{"overdue", 3}}));
        site.on(
            "GET", methodPrefix + EventsRepository::pendingPath,
            test::FakeReply::message(QJsonObject{
                {"events", rowsOf([](int i) {
                     return QJsonObject{
                         {"id", i},
                         {"severity", "high"},
                         {"title", QStringLiteral("SO-%1 is ready").arg(i)},
                         {"detail", "Materials arrived"},
                         {"subject", QJsonObject{{"doctype", "Sales Order"},
                                                 {"name", QStringLiteral("SO-%1").arg(i)}}},
                         {"actions", QJsonArray{QJsonObject{{"id", "start"}, {"label", "Start"}}}}};
                 })}}));
    },
    [](Container &container, Router &router) -> std::unique_ptr<QWidget> {
        return std::make_unique<TodayScreen>(container, router);
    },
    [](QWidget &screen) { return screen.findChild<EventCard *>() != nullptr; }};

const Screen items{[](test::FakeSite &site) {
                       // The one unit offered is "pcs", the unit that itemRow gives to each item.
                       site.on("GET", methodPrefix + ItemsRepository::unitsPath,
                               test::FakeReply::message(
                                   QJsonArray{QJsonObject{{"unit", "pcs"}, {"label", "Pieces"}}}));
                       site.on("GET", methodPrefix + ItemsRepository::itemsPath,
                               test::FakeReply::message(rowsOf(itemRow)));
                   },
                   [](Container &container, Router &) -> std::unique_ptr<QWidget> {
                       return std::make_unique<ItemsScreen>(container);
                   },
                   [](QWidget &screen) { return screen.findChild<ItemTile *>() != nullptr; }};

// The rows differ only in id and name. They are sought in the list's model, since this screen is
// checked with paintedRowsShown.
const Screen hardware{[](test::FakeSite &site) {
                          site.on("GET", methodPrefix + HardwareRepository::method,
                                  test::FakeReply::message(rowsOf([](int i) {
                                      return QJsonObject{
                                          {"id", QStringLiteral("HW-%1").arg(i)},
                                          {"name", QStringLiteral("Hinge %1").arg(i)},
                                          {"hardware_type", "hinge"},
                                          {"brand", "Blum"},
                                          {"overlay", "full"},
                                          {"cup_diameter_mm", 35},
                                          {"soft_close", true}};
                                  })));
                      },
                      [](Container &container, Router &) -> std::unique_ptr<QWidget> {
                          return std::make_unique<HardwareScreen>(container);
                      },
                      paintedRowsShown};

const Screen notifications{
    [](test::FakeSite &site) {
        site.on("GET", methodPrefix + NotificationRepository::countPath,
                test::FakeReply::message(rowCount));
        // This list is read as a resource, so its rows go out through data(), where the method
        // replies of the other screens use message(). Rows 0, 3, 6 and so on are marked read,
        // 6,667 of the 20,000, so that both states occur.
        site.on("GET", QStringLiteral("/api/resource/") + NotificationRepository::doctype,
                test::FakeReply::data(rowsOf([](int i) {
                    return QJsonObject{
                        {"name", QStringLiteral("NL-%1").arg(i)},
                        {"type", "Assignment"},
                        {"subject", QStringLiteral("Olga assigned LEAD-%1 to you").arg(i)},
                        {"read", i % 3 == 0 ? 1 : 0},
                        {"document_type", "CRM Lead"},
                        {"document_name", QStringLiteral("LEAD-%1").arg(i)},
                        {"creation", "2026-03-05 14:30:00"}};
                })));
    },
    [](Container &container, Router &router) -> std::unique_ptr<QWidget> {
        return std::make_unique<NotificationsScreen>(container, router);
    },
    paintedRowsShown};

// The site, its thread and the router last for the whole run, while the container and the screen
// are new in each pass. The screen is declared after the container it uses and so is destroyed
// before it, also when the loop is left early.
void openWithLargeReply(benchmark::State &state, const Screen &kind)
{
    test::FakeSite site;
    kind.serve(site);
    const SiteThread serving(site);
    Router router(RouteTable::application(), {}, QStringLiteral("/dashboard"));
    qint64 longest = 0;
    double rss = 0;
    for (auto _ : state) {
        // A new container for each pass, so that no provider still holds the rows of the pass
        // before. Preferences are kept in memory and the session is given as a value, so the
        // screen opens as for a signed-in user without a login.
        Container container({sharedPreferencesProvider.overrideWithValue(
                                 std::make_shared<test::MemoryPreferences>()),
                             deviceLanguagesProvider.overrideWithValue(QStringList{"ru"}),
                             frappeClientProvider.overrideWithValue(clientOf(site)),
                             sessionValueProvider.overrideWithValue(Session{
                                 site.url(), SessionCredentials{QStringLiteral("anna@tavrik.kz"),
                                                                QStringLiteral("sid")}})});
        std::unique_ptr<QWidget> screen;
        {
            // Started before the screen is made, so that construction and the first show count as
            // stalls too, not just the reading of the reply.
            StretchMeter meter;
            screen = kind.make(container, router);
            screen->resize(windowSize);
            screen->show();
            QDeadlineTimer deadline(showDeadlineMs);
            // The 50 ms bounds how long a call goes on taking up events; it does not interrupt a
            // handler already running. A long stall is therefore seen whole by the meter, and the
            // deadline is checked only after it.
            while (!kind.shown(*screen) && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            // What the screen posts once its rows are in (layouts, deferred deletions).
            settle(3);
            longest = std::max(longest, meter.longest());
        }
        // Read while the screen and its rows are still alive, because the figure is meant to
        // include them. With several passes the last one's value is reported.
        rss = statusMiB("VmRSS");
        if (!kind.shown(*screen)) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            state.SkipWithError("the rows did not show");
            break;
        }
        // Taking the screen down, with the deletions that it defers, is no part of the time to
        // open it.
        state.PauseTiming();
        screen.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["longest_ui_stretch_ms"] = double(longest);
    state.counters["rss_mib"] = rss;
    // VmHWM is the highest resident size the process has reached so far. It does not fall when a
    // screen is destroyed, unlike the VmRSS figure above.
    state.counters["peak_rss_mib"] = statusMiB("VmHWM");
}

// A resource list whose server ignored the page asked for (20 rows): the client's reading of the
// reply to the rows kept, the longest time the event loop went without turning meanwhile.
void resourceListWithLargeReply(benchmark::State &state)
{
    test::FakeSite site;
    site.on("GET", QStringLiteral("/api/resource/Item"), test::FakeReply::data(rowsOf([](int i) {
                return QJsonObject{{"name", QStringLiteral("ITEM-%1").arg(i)},
                                   {"item_name", QStringLiteral("Шкаф %1").arg(i)},
                                   {"stock_uom", "pcs"},
                                   {"standard_rate", 125000}};
            })));
    const SiteThread serving(site);
    const FrappeClient client = clientOf(site);
    // Two fields are asked for and no page size is given, so the query's own default applies. The
    // site's rows carry four fields whatever was asked.
    const FrappeQuery query({QStringLiteral("name"), QStringLiteral("item_name")});
    qint64 longest = 0;
    qsizetype kept = 0;
    for (auto _ : state) {
        // A new meter for each pass leaves out anything between passes; the longest stretch of all
        // the passes is what gets reported.
        StretchMeter meter;
        kept = test::awaitTask(client.getList(QStringLiteral("Item"), query)).size();
        longest = std::max(longest, meter.longest());
    }
    // Shows whether the reply was cut to a page: 20,000 here would mean that every row sent was
    // kept.
    state.counters["rows_kept"] = double(kept);
    state.counters["longest_ui_stretch_ms"] = double(longest);
}

// The same through a whitelisted method: the items list (50 rows asked) read by its repository
// from a reply of as many rows under "message".
void methodListWithLargeReply(benchmark::State &state)
{
    test::FakeSite site;
    site.on("GET", methodPrefix + ItemsRepository::itemsPath,
            test::FakeReply::message(rowsOf(itemRow)));
    const SiteThread serving(site);
    // Goes through the repository rather than the bare client, so the stretch measured also covers
    // whatever list() does to turn the reply into items.
    const ItemsRepository repository(clientOf(site));
    qint64 longest = 0;
    qsizetype kept = 0;
    for (auto _ : state) {
        StretchMeter meter;
        kept = test::awaitTask(repository.list()).size();
        longest = std::max(longest, meter.longest());
    }
    state.counters["rows_kept"] = double(kept);
    state.counters["longest_ui_stretch_ms"] = double(longest);
}

// The count of passes is fixed, so the longest stretch is always taken over ten replies and can be
// compared between runs.
BENCHMARK(resourceListWithLargeReply)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(methodListWithLargeReply)->Unit(benchmark::kMillisecond)->Iterations(10);
// One pass, so the figures are those of a single opening. The second argument becomes part of the
// benchmark's name, by which the filter picks it out; the third is the Screen handed to the
// function.
BENCHMARK_CAPTURE(openWithLargeReply, workOrderDetail, workOrderDetail)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(openWithLargeReply, dashboard, dashboard)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(openWithLargeReply, today, today)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openWithLargeReply, items, items)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openWithLargeReply, hardware, hardware)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(openWithLargeReply, notifications, notifications)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
