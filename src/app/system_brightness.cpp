/*
 * Decides between light and dark from the system's settings and offers the answer as a provider.
 */
#include "app/system_brightness.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>

namespace tavrik {

namespace {

Brightness readSystemBrightness()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                       "Themes\\Personalize"),
        QSettings::NativeFormat);
    // A stored 0 means dark and any other number light. If the value is absent, the palette below
    // decides, as it does on other platforms.
    const QVariant appsUseLight = personalize.value(QStringLiteral("AppsUseLightTheme"));
    if (appsUseLight.isValid())
        return appsUseLight.toInt() == 0 ? Brightness::dark : Brightness::light;
#endif
    // Lightness runs from 0 to 255, so a window colour of 127 counts as dark and 128 as light.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? Brightness::dark : Brightness::light;
}

} // namespace

// The function ignores its Ref, so no other provider's change makes it read the system again.
Provider<Brightness> systemBrightnessProvider("systemBrightness",
                                              [](Ref &) { return readSystemBrightness(); });

} // namespace tavrik
