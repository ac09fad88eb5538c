/*
 * Formats download progress and picks an update's intent colour from the current theme.
 */
#include "features/updates/presentation/update_visuals.h"

#include "core/design/theme/theme_host.h"
#include "core/updates/app_update.h"

#include <cmath>

namespace tavrik::updateVisuals {

QString progressText(double progress)
{
    // Rounds to the nearest whole number, so 0.996 already reads "100%".
    return QString::number(std::lround(progress * 100)) + QLatin1Char('%');
}

QColor intentColor(const AppUpdate &update)
{
    const StatusColors colors = ThemeHost::current().statusColors();
    return update.mandatory ? colors.danger : colors.info;
}

} // namespace tavrik::updateVisuals
