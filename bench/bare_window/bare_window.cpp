// The floor of a start: the least window a user would see, with the application's fonts, built
// apart from the application (it links Qt Widgets and nothing of ours). The fonts are registered
// the way the application registers them (from the bytes its resources map, with the same
// substitutes for what Inter lacks), and a label shows a line in the interface's font, so that
// glyphs are shaped and rasterised as in any real first frame. Prints "<ms since
// TAVRIK_LAUNCH_NS> <peak RSS in KiB> <CPU ms>" at the end asked for (start_figures.h's
// ScreenEnd; the first paint when none is named) and leaves at once; bench/restored_start.sh runs
// it in pairs with the application's start.
//   tavrik_bare_window [--first-paint | --first-frame | --viewable] [--memory-map]
#include "../start_figures.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QResource>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrik::bench;

void registerFont(const QString &resource)
{
    const QResource file(resource);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()),
                                                     qsizetype(file.size()));
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        std::fprintf(stderr, "could not load %s\n", qPrintable(resource));
        std::exit(1);
    }
}

// The interface's font: Inter, 14 px, regular, as the theme gives every widget.
QFont interfaceFont()
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::fprintf(stderr, "%8.1f ms %7.1f CPU ms  bare main\n", sinceLaunchMs(), cpuMs());
    QApplication app(argc, argv);
    std::fprintf(stderr, "%8.1f ms %7.1f CPU ms  bare QApplication\n", sinceLaunchMs(), cpuMs());
    const QStringList arguments = QApplication::arguments();
    const ScreenEnd end(ScreenEnd::named(arguments).value_or(ScreenEnd::FirstPaint),
                        arguments.contains(QStringLiteral("--memory-map")));
    failUnlessReachedWithin(30, "its end");
    for (const char *font :
         {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-SemiBold.otf",
          "MaterialSymbolsRounded-Outlined.ttf", "MaterialSymbolsRounded-Filled.ttf"})
        registerFont(QStringLiteral(":/fonts/") + QLatin1String(font));
    QFont::insertSubstitutions(QStringLiteral("Inter"), {QStringLiteral("Segoe UI Emoji"),
                                                         QStringLiteral("Noto Color Emoji"),
                                                         QStringLiteral("Apple Color Emoji")});
    QApplication::setFont(interfaceFont());
    QLabel window(QStringLiteral("TAVRIK Zivi — заказы, склад и производство в одном окне"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(1280, 800);
    window.show();
    QApplication::exec();
    return 1; // the end above leaves the process; coming back here means it never came
}
