#pragma once

#include "app/startup.h"
#include "app/tavrik_rodo_app.h"
#include "core/navigation/location_opener.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "start_figures.h"

#include "run_benchmarks.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

// The application as main() starts it, signed in from a session stored for the tests' in-process
// site on loopback, where every read the sign-in does not answer comes back empty.
namespace tavrik {

struct RunningWindow
{
    test::SessionHarness harness;
    RunningApplication running;

    RunningWindow()
    {
        for (const char *method : {"GET", "POST"}) {
            harness.site.on(method, QStringLiteral("/api/resource/*"),
                            test::FakeReply::data(QJsonArray{}));
            harness.site.on(method, QStringLiteral("/api/method/*"),
                            test::FakeReply::message(QJsonArray{}));
        }
        harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("anna@tavrik.kz"));
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        running = startApplication(
            AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
            [] { return std::make_shared<test::MemoryPreferences>(); },
            {deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
             secureStoreProvider.overrideWithValue(harness.storage)});
    }

    Router &router() { return *running.container->read(routerProvider); }

    bool showing(const QString &location)
    {
        return router().currentLocation().toString() == location &&
               running.window->routerView()->currentPageWidget() != nullptr;
    }

    // Pages standing on every stack of the router.
    size_t pageCount()
    {
        size_t pages = router().topPages().size();
        if (router().hasShell())
            for (int branch = 0; branch < Router::branchCount; ++branch)
                pages += router().branchPages(branch).size();
        return pages;
    }
};

// Lets the event loop run for that long, frames and timers included, idle where it would be.
inline void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Resident memory in MiB, after what was freed went back to the system: what the window holds,
// not what the allocator kept at hand.
inline double residentMiB()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0.0;
}

inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Locations as a later start hands them over: branch roots and the pages inside branches, and
// full-window pages, each on its own data.
inline const QStringList &handedLocations()
{
    static const QStringList locations{
        "/dashboard",
        "/dashboard/approvals",
        "/dashboard/notifications",
        "/dashboard/production",
        "/sales",
        "/sales/lead/L-1",
        "/sales/deal/D-1",
        "/sales/customer/C-1",
        "/tasks",
        "/profile",
        "/chat",
        "/orders",
        "/orders/SO-0001",
        "/production/WO-0001",
        "/warehouse/ITEM-1",
        "/workstations",
        "/today",
        "/admin-stats",
        "/team",
        "/items",
        "/materials",
        "/hardware",
        "/settings",
        "/settings/memory",
        "/settings/warehouses",
        "/settings/integrations",
        "/outbox",
        "/search",
        "/settings/company",
    };
    return locations;
}

// The program of every benchmark of the running window: an offscreen application (the window
// installs its own theme and fonts), then the benchmarks the command line names.
inline int runRunningWindowBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

} // namespace tavrik
