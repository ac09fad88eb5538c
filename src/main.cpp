#include "app/startup.h"
#include "core/config/app_info.h"
#include "core/settings/settings_file_preferences.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    using namespace tavrik;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TAVRIK"));
    QApplication::setApplicationName(QStringLiteral("TAVRIK Zivi"));
    QApplication::setApplicationVersion(AppInfo::current().version);

    try {
        const RunningApplication running = startApplication(AppConfig::fromBuild(), [] {
            return std::make_shared<SettingsFilePreferences>(
                SettingsFilePreferences::defaultFilePath());
        });
        return QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
