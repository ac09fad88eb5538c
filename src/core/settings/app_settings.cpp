/*
 * Converts theme modes to their stored names and back, the reverse lookup comparing against
 * themeModeName() so both directions share one spelling.
 */
#include "core/settings/app_settings.h"

namespace tavrik {

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

ThemeMode themeModeFromName(const QString &name)
{
    // A mode missing from this list would read back as System.
    for (ThemeMode mode : {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark}) {
        if (themeModeName(mode) == name)
            return mode;
    }
    return ThemeMode::System;
}

} // namespace tavrik
