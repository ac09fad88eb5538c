// The floor of a start: a bare Qt Widgets window with the application's fonts, built apart from
// the application (it links Qt Widgets and nothing of ours), registering the fonts the cheapest
// way Qt offers (from the bytes its resources map). Prints "<ms since TAVRIK_LAUNCH_NS> <peak RSS
// in KiB> <CPU ms>" when the window first paints and leaves at once; bench/restored_start.sh
// runs it in pairs with the application's start.
//   tavrik_bare_window [--memory-map]
#include "../start_figures.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrik::bench;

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
    void paintEvent(QPaintEvent *) override { reportAndLeave(memoryMap); }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::fprintf(stderr, "%8.1f ms  bare main\n", sinceLaunchMs());
    QApplication app(argc, argv);
    std::fprintf(stderr, "%8.1f ms  bare QApplication\n", sinceLaunchMs());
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
