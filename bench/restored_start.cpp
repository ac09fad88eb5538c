// One start of the application to its restored, signed-in shell asking for its data (or, with
// --first-window, to its window's first paint); bench/restored_start.sh runs pairs of them with
// the bare window (bench/bare_window) and compares. Prints "<ms since TAVRIK_LAUNCH_NS> <peak RSS
// in KiB> <CPU ms>" when ready and leaves at once (what tearing down costs is no part of a start).
//   restored_start app [--keyring] [--first-window | --first-frame | --settled] [--memory-map]
//                                                   its session stored
//   restored_start store                            stores the session in the real keyring
// The stored session names the server in TAVRIK_BENCH_SERVER. Without --keyring the protected
// storage is the tests' in-memory one: no D-Bus, no keyring daemon.
#include "app/startup.h"
#include "app/tavrik_rodo_app.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/keychain_secure_store.h"
#include "start_figures.h"

#include "support/fake_secure_store.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace tavrik {
namespace {

using namespace tavrik::bench;

// The server the stored session names (bench/restored_start.sh runs one that answers); without
// one, a port on loopback that refuses: the session is then restored unverified after retries.
QString storedServer()
{
    return qEnvironmentVariable("TAVRIK_BENCH_SERVER", QStringLiteral("http://127.0.0.1:9"));
}

QString storedCredentials()
{
    return QString::fromUtf8(
        AuthCredentials(SessionCredentials{"anna@tavrik.kz", "sid-1"}).toJsonText());
}

// Where the start stands, on standard error: phases of one start to compare.
void phase(const char *name)
{
    std::fprintf(stderr, "%8.1f ms  %s\n", sinceLaunchMs(), name);
}

// Ready at the first paint of anything in the window, or `after` that first paint began: 0 ms
// is a turn of the event loop later, once the first frame is painted whole; a longer wait holds
// the frames that follow it (the motion of the page shown) too.
class FirstPaint : public QObject
{
public:
    FirstPaint(bool memoryMap, std::optional<int> afterMs)
        : m_memoryMap(memoryMap)
        , m_afterMs(afterMs)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (!m_afterMs)
            reportAndLeave(m_memoryMap);
        else if (!std::exchange(m_painting, true))
            QTimer::singleShot(*m_afterMs, this, [this] { reportAndLeave(m_memoryMap); });
        return false;
    }

private:
    bool m_memoryMap;
    std::optional<int> m_afterMs;
    bool m_painting = false;
};

// How long after the first paint the start is measured to: nothing (at that paint) without
// --first-frame (0 ms) or --settled (a second, past any motion of the first page).
std::optional<int> measuredAfterFirstPaint(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--first-frame")))
        return 0;
    if (arguments.contains(QStringLiteral("--settled")))
        return 1000;
    return std::nullopt;
}

int startApp(bool keyring, bool firstWindow, std::optional<int> afterFirstPaint, bool memoryMap)
{
    FirstPaint firstPaint(memoryMap, afterFirstPaint);
    if (firstWindow || afterFirstPaint)
        qApp->installEventFilter(&firstPaint);
    std::vector<Override> overrides{deviceLanguagesProvider.overrideWithValue(QStringList{"en"})};
    if (!keyring) {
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
    phase("window built and shown");
    const Subscription sessionRead =
        running.container->listen(sessionProvider, [](const AsyncValue<Session> &session) {
            if (!session.isLoading())
                phase("session read");
        });
    Router &router = *running.container->read(routerProvider);
    RouterView *view = running.window->routerView();
    // The shell's branch page is there: it has asked for its data. (Measured to a time after the
    // first paint, the start goes on past it.)
    const auto check = [&router, view, memoryMap] {
        if (router.hasShell() && view->currentPageWidget())
            reportAndLeave(memoryMap);
    };
    if (!afterFirstPaint) {
        QObject::connect(&router, &Router::changed, view, check, Qt::QueuedConnection);
        check();
    }
    return QApplication::exec();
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
    const bool memoryMap = arguments.contains(QStringLiteral("--memory-map"));
    const QString mode = arguments.value(1);
    if (mode == QStringLiteral("app"))
        return tavrik::startApp(arguments.contains(QStringLiteral("--keyring")),
                                arguments.contains(QStringLiteral("--first-window")),
                                tavrik::measuredAfterFirstPaint(arguments), memoryMap);
    if (mode == QStringLiteral("store"))
        return tavrik::storeInKeyring();
    std::fprintf(stderr,
                 "usage: %s app [--keyring] [--first-window | --first-frame | --settled] "
                 "[--memory-map] | store\n",
                 argv[0]);
    return 2;
}
