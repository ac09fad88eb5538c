#pragma once
// What both sides of a start measure report of themselves: the time since the launcher's clock
// reading (TAVRIK_LAUNCH_NS), the CPU used, the peak resident memory and what it maps. Header
// only, so the bare window stays a program linked with nothing of the application.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

} // namespace tavrik::bench
