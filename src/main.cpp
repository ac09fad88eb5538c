#include "app/instance_channel.h"
#include "app/later_starts.h"
#include "app/launch_location.h"
#include "app/startup.h"
#include "core/config/app_info.h"
#include "core/navigation/location_opener.h"
#include "core/settings/settings_file_preferences.h"
#include "features/tasks/application/send_waiting_tasks.h"

#include <QApplication>
#include <QDebug>

#include <cstdio>
#include <exception>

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

    // Taken before the slow part of start-up, so a start meanwhile hands over instead of opening
    // a second window; what it sends waits in the socket until the event loop runs.
    if (!channel.listen())
        qDebug("Instance socket unavailable: later starts open windows of their own.");
    try {
        const RunningApplication running = startApplication(AppConfig::fromBuild(), [] {
            return std::make_shared<SettingsFilePreferences>(
                SettingsFilePreferences::defaultFilePath());
        });
        serveLaterStarts(channel, running.window.get(), *running.locations);
        if (location)
            running.locations->open(*location);
        const int code = QApplication::exec();
        // Task completions still waiting for their undo time would be lost with the event loop.
        sendWaitingTasks(*running.container, std::chrono::seconds(3));
        return code;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
