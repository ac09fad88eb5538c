#include "app/instance_channel.h"
#include "app/launch_location.h"
#include "app/startup.h"
#include "core/config/app_info.h"
#include "core/navigation/location_opener.h"
#include "core/settings/settings_file_preferences.h"

#include <QApplication>
#include <QDebug>

#include <cstdio>
#include <exception>

namespace {

// Brings the window forward on the user's desktop, also out of the task bar.
void bringForward(QWidget *window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

int main(int argc, char **argv)
{
    using namespace tavrik;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TAVRIK"));
    QApplication::setApplicationName(QStringLiteral("TAVRIK Zivi"));
    QApplication::setApplicationVersion(AppInfo::current().version);

    const std::optional<QString> location = launchLocation(QApplication::arguments());
    // A copy already runs for this user: it opens the location, and this one ends.
    InstanceChannel channel(InstanceChannel::nameForUser());
    if (channel.handOver(location))
        return 0;

    try {
        const RunningApplication running = startApplication(AppConfig::fromBuild(), [] {
            return std::make_shared<SettingsFilePreferences>(
                SettingsFilePreferences::defaultFilePath());
        });
        TavrikRodoApp *window = running.window.get();
        LocationOpener *opener = running.locations;
        if (!channel.listen())
            qDebug("Instance socket unavailable: later starts open windows of their own.");
        QObject::connect(&channel, &InstanceChannel::activationRequested, window,
                         [window, opener](const std::optional<QString> &handed) {
                             bringForward(window);
                             if (handed)
                                 opener->open(*handed);
                         });
        if (location)
            opener->open(*location);
        return QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
