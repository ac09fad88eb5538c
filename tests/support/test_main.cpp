#include "test_paths.h"

#include "core/async/next_turn.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStyleHints>
#include <QThreadPool>

#include <cstdio>

#include <gtest/gtest.h>

// The sanitizer build's settings travel inside every test binary, so ctest, its discovery of the
// tests and a binary started by hand all run the same way. ASAN_OPTIONS, UBSAN_OPTIONS and
// LSAN_OPTIONS in the environment still override single settings.
#if defined(__SANITIZE_ADDRESS__)
extern "C" {
// Leaks fail the run. Allocation stacks come from the fast unwinder: our code keeps its frame
// pointers, so its frames show; the slow one (ASAN_OPTIONS=fast_unwind_on_malloc=0) also walks
// through Qt's own frames, for a leak that needs it, but makes every test seven times slower.
const char *__asan_default_options()
{
    return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1:"
           "strict_init_order=1";
}
// Undefined behaviour stops the test at once, with the stack that led to it.
const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
// Leaks that belong to system libraries, each entry explained in the file.
const char *__lsan_default_options()
{
    return "suppressions=" TAVRIK_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}
#endif

namespace {

// After each test (its fixture already gone) the calls it queued last still run, as the
// application's event loop would run them: a coroutine resumed by a queued call finishes and
// frees its frame instead of being dropped with the queue at exit (a leak in the sanitizer
// build), and a queued call that reaches into a destroyed fixture shows as the fault it is.
// Work spread over turns that the test's pages left behind (a reply of megabytes still being
// read when the walk moved on) is let end too, or its frames would still wait for their next turn
// when the binary exits.
class RunQueuedCallsAfterEachTest : public ::testing::EmptyTestEventListener
{
    static constexpr int workOverTurnsBoundMs = 120000;

    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        for (int round = 0; round < 3; ++round)
            runQueuedCalls();
        const QDeadlineTimer deadline(workOverTurnsBoundMs);
        while (tavrik::pausedForNextTurn() > 0 && !deadline.hasExpired())
            runQueuedCalls();
        if (tavrik::pausedForNextTurn() > 0)
            std::fprintf(stderr, "%s.%s left work over turns that did not end in %d s\n",
                         info.test_suite_name(), info.name(), workOverTurnsBoundMs / 1000);
    }

    static void runQueuedCalls()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The offscreen platform's own screen is 800 × 600; the tests see one of an ordinary desktop, so
// the window opens as it would there (1280 × 800, the wide layout).
QByteArray offscreenWithDesktopScreen()
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("tavrik-test-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return "offscreen";
    file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return "offscreen:configfile=" + path.toUtf8();
}

} // namespace

// One QApplication per test binary, offscreen, so widgets and event loops work without a display.
int main(int argc, char **argv)
{
    // TAVRIK_TEST_ON_DISPLAY=1 runs the tests in the desktop named by DISPLAY instead, to see
    // them meet a real window system (activation, focus, a window manager).
    const bool onDisplay = qEnvironmentVariableIntValue("TAVRIK_TEST_ON_DISPLAY") == 1 &&
                           qEnvironmentVariableIsSet("DISPLAY");
    const QByteArray platform = onDisplay ? QByteArray("xcb") : offscreenWithDesktopScreen();
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    if (const qsizetype equals = platform.indexOf('='); equals > 0)
        QFile::remove(QString::fromUtf8(platform.mid(equals + 1)));
    QApplication::setOrganizationName(QStringLiteral("TAVRIK-tests"));
    // A test presses as if long after the press before: however busy the machine, no press of a
    // test about something else is taken for the second click of a double click. A test of
    // double clicks sets the interval (DoubleClickInterval) and steps the time (SteppedClock).
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunQueuedCallsAfterEachTest);
    const int result = RUN_ALL_TESTS();
    // The leak check at exit stops every thread to read its stack, and a thread of Qt's pool that
    // ends (idle for long enough) in that moment crashes its tracer: let them all end first.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
