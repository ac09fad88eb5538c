#pragma once

#include <QColor>
#include <QString>

namespace tavrik {

struct AppUpdate;

// What the update banner, the dialog and the settings row share.
namespace updateVisuals {

// The brand's primary green, the same in both themes.
inline const QColor brandPrimary{0x2B, 0x38, 0x2A};
// Tints behind an icon or a message in an intent colour.
inline constexpr double tintOpacity = 0.12;

// A download's progress as a whole percentage: 0.456 gives "46%".
QString progressText(double progress);

// The danger colour of the current theme for a mandatory update, else its info colour.
QColor intentColor(const AppUpdate &update);

} // namespace updateVisuals

} // namespace tavrik
