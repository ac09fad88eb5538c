#include "core/design/motion/motion_formulas.h"

#include "core/design/theme/design_tokens.h"
#include "l10n/whole_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrik::motion {

double busyDotOpacity(double t, int dot)
{
    double phase = std::fmod(t - 0.18 * dot, 1.0);
    if (phase < 0)
        phase += 1.0;
    return 0.3 + 0.7 * (1.0 - std::cos(2.0 * std::numbers::pi * phase)) / 2.0;
}

std::chrono::milliseconds entranceDelay(int index)
{
    return tokens::entranceStaggerStep * std::clamp(index, 0, tokens::entranceMaxSteps);
}

double entranceOffset(double height, double v)
{
    return 0.12 * height * (1.0 - std::clamp(v, 0.0, 1.0));
}

double swipeFillOpacity(double progress)
{
    return 0.12 * std::clamp(progress, 0.0, 1.0);
}

double swipeIconOpacity(double progress)
{
    return std::clamp(progress, 0.0, 1.0);
}

long long counterValueAt(long long from, long long to, double v)
{
    // The end is the figure itself: a figure near the range's edge has no exact double.
    if (v >= 1.0)
        return to;
    // In reals: two figures far apart have a difference beyond the range of long long.
    const double value = static_cast<double>(from) +
                         (static_cast<double>(to) - static_cast<double>(from)) * std::max(v, 0.0);
    const long long low = std::min(from, to);
    const long long high = std::max(from, to);
    const std::optional<qint64> whole = wholeFigure(value, FigureRounding::halfAwayFromZero);
    if (!whole)
        return value > 0 ? high : low;
    return std::clamp<long long>(*whole, low, high);
}

std::optional<int> flightMaxLines(std::optional<int> lower, std::optional<int> upper)
{
    return lower.value_or(1) > upper.value_or(1) ? lower : upper;
}

} // namespace tavrik::motion
