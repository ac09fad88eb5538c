/*
 * Exposes the system's text size as a factor through one provider and the application's own factor
 * through a second, which watches the first and clamps what it gets.
 */
#include "core/settings/text_scale_provider.h"

#include <QSettings>

#include <algorithm>

namespace tavrik {

namespace {

double readSystemTextScale()
{
#ifdef Q_OS_WIN
    // Settings > Accessibility > Text size, stored as a percentage (100 to 225).
    const QSettings accessibility(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
        QSettings::NativeFormat);
    bool ok = false;
    const int percent = accessibility.value(QStringLiteral("TextScaleFactor")).toInt(&ok);
    // A missing or non-numeric entry leaves ok false and a percentage of zero or less is refused,
    // so both end in 1.0; 150 gives 1.5.
    if (ok && percent > 0)
        return percent / 100.0;
#endif
    return 1.0;
}

} // namespace

double clampTextScale(double systemScale)
{
    return std::clamp(systemScale, 1.0, 1.6);
}

Provider<double> systemTextScaleProvider("systemTextScale",
                                         [](Ref &) { return readSystemTextScale(); });

Provider<double> textScaleProvider("textScale", [](Ref &ref) {
    return clampTextScale(ref.watch(systemTextScaleProvider));
});

} // namespace tavrik
