#pragma once
// What both sides of a start measure report of themselves: the time since the launcher's clock
// reading (TAVRIK_LAUNCH_NS), the CPU used, the peak resident memory and what it maps. Header
// only, so the bare window stays a program linked with nothing of the application.
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>
#include <sys/resource.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

namespace tavrik::bench {

inline double sinceLaunchMs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    return (nowNs - qgetenv("TAVRIK_LAUNCH_NS").toLongLong()) / 1e6;
}

// CPU time of this process so far (user and system), in milliseconds.
inline double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

inline qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return 0;
}

// Resident memory by what it maps (a library, the heap, anonymous memory), largest first.
inline void printMemoryMap()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    smaps.open(QIODevice::ReadOnly);
    QMap<QString, qint64> byMapping;
    QString current;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (!line.contains(':') || (fields.size() >= 5 && fields[0].contains('-'))) {
            current = fields.size() >= 6 ? QString::fromUtf8(fields[5]).section('/', -1)
                                         : QStringLiteral("[anonymous]");
        } else if (fields[0] == "Rss:") {
            byMapping[current] += fields[1].toLongLong();
        }
    }
    std::vector<std::pair<qint64, QString>> sorted;
    for (auto it = byMapping.begin(); it != byMapping.end(); ++it)
        sorted.emplace_back(it.value(), it.key());
    std::sort(sorted.rbegin(), sorted.rend());
    for (size_t i = 0; i < sorted.size() && i < 15; ++i)
        std::fprintf(stderr, "%8lld KiB  %s\n", sorted[i].first, qPrintable(sorted[i].second));
}

// Prints "<ms since launch> <peak RSS in KiB> <CPU ms>" (the memory map first, if asked) and
// leaves at once: the measured start ends here.
[[noreturn]] inline void reportAndLeave(bool memoryMap)
{
    const double elapsed = sinceLaunchMs();
    const double cpu = cpuMs();
    if (memoryMap)
        printMemoryMap();
    std::printf("%.1f %lld %.1f\n", elapsed, peakResidentKiB(), cpu);
    std::fflush(stdout);
    std::_Exit(0);
}

// Leaves with status 3, saying so, when the measured start has not reached its end by then: a
// run that never gets there is a failure, not a slow figure.
inline void failUnlessReachedWithin(int seconds, const char *end)
{
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), [seconds, end] {
        std::fprintf(stderr, "the start did not reach %s within %d s\n", end, seconds);
        std::fflush(stderr);
        std::_Exit(3);
    });
}

// On X11, returns once the X server has carried out every request sent to it so far (it answers
// in order, so one round trip does): a frame handed over is then in the window on the server.
// Elsewhere (offscreen) there is no server to wait for. libxcb is looked up where the platform
// plugin loaded it, so that a program maps nothing more for it.
inline void waitForWindowServer()
{
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    void *xcb = connection ? dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD) : nullptr;
    if (!xcb) {
        std::fprintf(stderr, "no connection to the X server to wait for\n");
        std::_Exit(3);
    }
    const auto ask =
        reinterpret_cast<decltype(&xcb_get_input_focus)>(dlsym(xcb, "xcb_get_input_focus"));
    const auto answer = reinterpret_cast<decltype(&xcb_get_input_focus_reply)>(
        dlsym(xcb, "xcb_get_input_focus_reply"));
    std::free(answer(connection, ask(connection), nullptr));
    dlclose(xcb);
#endif
}

// Where a measured start ends on the screen, the same for the application and the floor:
// - FirstPaint: the first paint event of any widget has been handled (the widget has drawn);
// - FirstFrame: the first frame is painted whole and handed to the window system (the turn of
//   the event loop after the first paint);
// - Viewable: the first frame painted after the window was exposed (mapped by the window
//   system, with a window manager once it has placed it) is in the window: painted whole,
//   handed over and, on X11, carried out by the X server (waitForWindowServer).
// `afterMs` holds the end that much longer past it (the frames that follow, the first page's
// motion). Prints its figures and leaves (reportAndLeave) there.
class ScreenEnd : public QObject
{
public:
    enum Kind { FirstPaint, FirstFrame, Viewable };

    ScreenEnd(Kind kind, bool memoryMap, int afterMs = 0)
        : m_kind(kind)
        , m_memoryMap(memoryMap)
        , m_afterMs(afterMs)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // The end a command line names (--first-paint, --first-frame or --viewable), if any.
    static std::optional<Kind> named(const QStringList &arguments)
    {
        if (arguments.contains(QStringLiteral("--first-paint")))
            return FirstPaint;
        if (arguments.contains(QStringLiteral("--first-frame")))
            return FirstFrame;
        if (arguments.contains(QStringLiteral("--viewable")))
            return Viewable;
        return std::nullopt;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed())
            m_exposed = true;
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || m_ending)
            return false;
        if (m_kind == Viewable && !m_exposed)
            return false;
        m_ending = true;
        if (m_kind == FirstPaint) {
            // Handled here (QObject::event reaches the widget's own), so that the end comes once
            // the widget has drawn.
            watched->event(event);
            end();
        }
        QTimer::singleShot(0, this, [this] {
            if (m_kind == Viewable)
                waitForWindowServer();
            if (m_afterMs == 0)
                end();
            QTimer::singleShot(m_afterMs, this, [this] { end(); });
        });
        return false;
    }

private:
    [[noreturn]] void end()
    {
        // The window's size and the platform, to see that both sides showed the same.
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible())
                std::fprintf(stderr, "window %dx%d on %s\n", window->width(), window->height(),
                             qPrintable(QGuiApplication::platformName()));
        }
        reportAndLeave(m_memoryMap);
    }

    Kind m_kind;
    bool m_memoryMap;
    int m_afterMs;
    bool m_exposed = false;
    bool m_ending = false;
};

} // namespace tavrik::bench
