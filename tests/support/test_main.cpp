#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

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
    const QByteArray platform = offscreenWithDesktopScreen();
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    if (const qsizetype equals = platform.indexOf('='); equals > 0)
        QFile::remove(QString::fromUtf8(platform.mid(equals + 1)));
    QApplication::setOrganizationName(QStringLiteral("TAVRIK-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
