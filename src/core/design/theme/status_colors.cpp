/*
 * Holds a fixed set of status colours for each brightness, mixes two sets while the theme changes,
 * and picks one colour by intent.
 */
#include "core/design/theme/status_colors.h"

#include "core/design/theme/color_math.h"

namespace tavrik {

StatusColors StatusColors::of(Brightness brightness)
{
    if (brightness == Brightness::dark)
        return {QColor(0x7FD36B), QColor(0xFFC14D), QColor(0xFF897D), QColor(0x7FC4F5),
                QColor(0xA8ADA4)};
    return {QColor(0x1B6B10), QColor(0x8A5A00), QColor(0xB3261E), QColor(0x1F5F8B),
            QColor(0x5C5F5A)};
}

StatusColors StatusColors::lerp(const std::optional<StatusColors> &other, double t) const
{
    if (!other)
        return *this;
    return {color::lerp(success, other->success, t), color::lerp(warning, other->warning, t),
            color::lerp(danger, other->danger, t), color::lerp(info, other->info, t),
            color::lerp(neutral, other->neutral, t)};
}

// The reference points into this object and must not outlive it. Neutral also serves any value
// outside the listed intents.
const QColor &StatusColors::forIntent(StatusIntent intent) const
{
    switch (intent) {
    case StatusIntent::success:
        return success;
    case StatusIntent::warning:
        return warning;
    case StatusIntent::danger:
        return danger;
    case StatusIntent::info:
        return info;
    case StatusIntent::neutral:
        break;
    }
    return neutral;
}

} // namespace tavrik
