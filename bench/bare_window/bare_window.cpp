// The floor of a start: a bare Qt Widgets window with the application's fonts, built apart from
// the application (it links Qt Widgets and nothing of ours), registering the fonts the cheapest
// way Qt offers (from the bytes its resources map). Prints "<ms since TAVRIK_LAUNCH_NS> <peak RSS
// in KiB> <CPU ms>" when the window first paints and leaves at once; bench/restored_start.sh
// runs it in pairs with the application's start.
//   tavrik_bare_window [--memory-map]
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMap>
#include <QResource>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double sinceLaunchMs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    return (nowNs - qgetenv("TAVRIK_LAUNCH_NS").toLongLong()) / 1e6;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return 0;
}

// Resident memory by what it maps (a library, the heap, anonymous memory), largest first.
void printMemoryMap()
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

void registerFont(const QString &resource)
{
    const QResource file(resource);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()),
                                                     qsizetype(file.size()));
    if (QFontDatabase::addApplicationFontFromData(bytes) < 0) {
        std::fprintf(stderr, "could not load %s\n", qPrintable(resource));
        std::exit(1);
    }
}

class BareWindow : public QWidget
{
public:
    bool memoryMap = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double elapsed = sinceLaunchMs();
        const double cpu = cpuMs();
        if (memoryMap)
            printMemoryMap();
        std::printf("%.1f %lld %.1f\n", elapsed, peakResidentKiB(), cpu);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const char *font :
         {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-SemiBold.otf",
          "MaterialSymbolsRounded-Outlined.ttf", "MaterialSymbolsRounded-Filled.ttf"})
        registerFont(QStringLiteral(":/fonts/") + QLatin1String(font));
    BareWindow window;
    window.memoryMap = QApplication::arguments().contains(QStringLiteral("--memory-map"));
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
