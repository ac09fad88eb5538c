// One start of the application to where a user's restored start has got somewhere: the landing
// page's first request leaving (--until METHOD; --open PATH lands on PATH as a location given on
// the command line does, else the start lands where a restored session leads), or a point on the
// screen (--first-window: the first paint; --first-frame; --viewable; --settled: a second past
// the first frame, the first page's motion over). bench/restored_start.sh runs pairs of them
// with the floor (bench/bare_window) and compares. Prints "<ms since TAVRIK_LAUNCH_NS> <peak RSS
// in KiB> <CPU ms>" at that end and leaves at once (what tearing down costs is no part of a
// start); leaves with status 3 when it does not get there.
//   restored_start app [--keyring] [--open PATH]
//                      (--until METHOD | --first-window | --first-frame | --viewable | --settled)
//                      [--memory-map]                its session stored
//   restored_start store                            stores the session in the real keyring
// The stored session names the server in TAVRIK_BENCH_SERVER. Without --keyring the protected
// storage is the tests' in-memory one: no D-Bus, no keyring daemon.
#include "app/startup.h"
#include "app/tavrik_rodo_app.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/navigation/location_opener.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/keychain_secure_store.h"
#include "start_figures.h"

#include "support/fake_secure_store.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QNetworkProxyFactory>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace tavrik {
namespace {

using namespace tavrik::bench;

// The server the stored session names (bench/restored_start.sh runs one that answers); without
// one, a port of this computer that refuses: the session is then restored unverified after
// retries. Named 0.0.0.0, which reaches this computer as 127.0.0.1 does: for a loopback address
// the network layer asks no proxy factory, and RequestEnd sees requests leave as one.
QString storedServer()
{
    return qEnvironmentVariable("TAVRIK_BENCH_SERVER", QStringLiteral("http://0.0.0.0:9"));
}

QString storedCredentials()
{
    return QString::fromUtf8(
        AuthCredentials(SessionCredentials{"anna@tavrik.kz", "sid-1"}).toJsonText());
}

// Where the start stands, on standard error: phases of one start to compare.
void phase(const char *name)
{
    std::fprintf(stderr, "%8.1f ms %7.1f CPU ms  %s\n", sinceLaunchMs(), cpuMs(), name);
}

// Ends the start as the request to `method` leaves. The network layer asks the application's
// proxy factory about every request as it starts it, on the main thread, before anything of it
// is sent; this one answers as having no proxy does, and names each request on standard error.
class RequestEnd : public QNetworkProxyFactory
{
public:
    RequestEnd(QString method, bool memoryMap)
        : m_path(QStringLiteral("/api/method/") + std::move(method))
        , m_memoryMap(memoryMap)
    {
    }

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString path = query.url().path();
        phase(qPrintable(QStringLiteral("request ") + path));
        if (path == m_path)
            reportAndLeave(m_memoryMap);
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    }

private:
    QString m_path;
    bool m_memoryMap;
};

// The end on the screen a command line names, if any: --first-window is the first paint,
// --settled a second past the first frame.
std::optional<ScreenEnd::Kind> screenEndOf(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--first-window")))
        return ScreenEnd::FirstPaint;
    if (arguments.contains(QStringLiteral("--settled")))
        return ScreenEnd::FirstFrame;
    return ScreenEnd::named(arguments);
}

int startApp(const QStringList &arguments)
{
    const bool memoryMap = arguments.contains(QStringLiteral("--memory-map"));
    const qsizetype until = arguments.indexOf(QStringLiteral("--until"));
    const qsizetype open = arguments.indexOf(QStringLiteral("--open"));
    const std::optional<ScreenEnd::Kind> screenEnd = screenEndOf(arguments);
    if ((until >= 0) == screenEnd.has_value() || until + 1 == arguments.size() ||
        open + 1 == arguments.size()) {
        std::fprintf(stderr, "name one end: --until METHOD, or a point on the screen\n");
        return 2;
    }
    // Set before anything could ask for it; the factory is Qt's to delete.
    QNetworkProxyFactory::setApplicationProxyFactory(
        new RequestEnd(until >= 0 ? arguments[until + 1] : QString(), memoryMap));
    std::optional<ScreenEnd> onScreen;
    if (screenEnd) {
        const bool settled = arguments.contains(QStringLiteral("--settled"));
        onScreen.emplace(*screenEnd, memoryMap, settled ? 1000 : 0);
    }
    failUnlessReachedWithin(30, until >= 0 ? "its request" : "its end on the screen");
    std::vector<Override> overrides{deviceLanguagesProvider.overrideWithValue(QStringList{"en"})};
    if (!arguments.contains(QStringLiteral("--keyring"))) {
        auto store = std::make_shared<test::FakeSecureStore>();
        store->entries.insert(SecureCredentialStore::serverKey, storedServer());
        store->entries.insert(SecureCredentialStore::credentialsKey, storedCredentials());
        overrides.push_back(
            secureStoreProvider.overrideWithValue(std::shared_ptr<SecureStore>(std::move(store))));
    }
    phase("application made");
    const RunningApplication running = startApplication(
        AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
        [] { return std::make_shared<test::MemoryPreferences>(); }, std::move(overrides));
    // As main() opens a location given on the command line.
    if (open >= 0)
        running.locations->open(arguments[open + 1]);
    phase("window built and shown");
    const Subscription sessionRead =
        running.container->listen(sessionProvider, [](const AsyncValue<Session> &session) {
            if (!session.isLoading())
                phase("session read");
        });
    QApplication::exec();
    return 1; // the ends above leave the process; coming back here means none came
}

int storeInKeyring()
{
    KeychainSecureStore store(QStringLiteral("TAVRIK Zivi"));
    auto server = store.write(SecureCredentialStore::serverKey, storedServer());
    auto credentials = store.write(SecureCredentialStore::credentialsKey, storedCredentials());
    try {
        test::awaitTask(std::move(server));
        test::awaitTask(std::move(credentials));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tavrik::phase("main");
    QApplication app(argc, argv);
    tavrik::phase("QApplication");
    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode == QStringLiteral("app"))
        return tavrik::startApp(arguments);
    if (mode == QStringLiteral("store"))
        return tavrik::storeInKeyring();
    std::fprintf(stderr,
                 "usage: %s app [--keyring] [--open PATH] (--until METHOD | --first-window | "
                 "--first-frame | --viewable | --settled) [--memory-map] | store\n",
                 argv[0]);
    return 2;
}
