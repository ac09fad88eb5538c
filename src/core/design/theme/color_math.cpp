/*
 * Mixes colours directly in sRGB channels, and converts between sRGB and LCh for work on lightness
 * and hue. The way to LCh goes from linear light through XYZ and Lab; the way back runs the same
 * steps in reverse and lowers chroma until the result fits sRGB.
 */
#include "core/design/theme/color_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrik::color {

namespace {

constexpr double whiteX = 0.95047;
constexpr double whiteY = 1.0;
constexpr double whiteZ = 1.08883;

double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double labF(double t)
{
    // The cube root and the straight line meet here: both give 6/29, about 0.207, which is
    // lightness 8. labFInverse must keep the same constants, or the round trip drifts.
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double labFInverse(double f)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    const double cube = f * f * f;
    return cube > e ? cube : (116.0 * f - 16.0) / k;
}

struct LinearRgb
{
    double r, g, b;
    bool inGamut() const
    {
        // Rounding can push a colour on the gamut's edge slightly outside; the slack accepts it,
        // and channel() clamps what is left over.
        constexpr double slack = 1e-9;
        return r >= -slack && r <= 1 + slack && g >= -slack && g <= 1 + slack && b >= -slack &&
               b <= 1 + slack;
    }
};

LinearRgb linearFromLch(const Lch &lch)
{
    const double radians = lch.hue * std::numbers::pi / 180.0;
    const double a = lch.chroma * std::cos(radians);
    const double bb = lch.chroma * std::sin(radians);
    const double fy = (lch.lightness + 16.0) / 116.0;
    const double fx = fy + a / 500.0;
    const double fz = fy - bb / 200.0;
    const double x = labFInverse(fx) * whiteX;
    const double y = labFInverse(fy) * whiteY;
    const double z = labFInverse(fz) * whiteZ;
    return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
            -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
            0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

int channel(double linear)
{
    return std::clamp(static_cast<int>(std::lround(fromLinear(std::clamp(linear, 0.0, 1.0)) * 255)),
                      0, 255);
}

} // namespace

QColor lerp(const QColor &a, const QColor &b, double t)
{
    // Rounds to the nearest step: halfway from 0 to 255 is 127.5, which gives 128. t is not
    // clamped here, so callers must keep it within 0 … 1.
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

QColor withOpacity(const QColor &c, double opacity)
{
    QColor result = c;
    result.setAlphaF(static_cast<float>(std::clamp(c.alphaF() * opacity, 0.0, 1.0)));
    return result;
}

QColor over(const QColor &base, const QColor &overlay, double opacity)
{
    QColor mixed = lerp(base, overlay, std::clamp(opacity, 0.0, 1.0));
    // lerp mixes alpha too, so a translucent input would otherwise leave the result translucent.
    mixed.setAlpha(255);
    return mixed;
}

Lch toLch(const QColor &c)
{
    const double r = toLinear(c.redF());
    const double g = toLinear(c.greenF());
    const double b = toLinear(c.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / whiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / whiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / whiteZ;
    const double fx = labF(x);
    const double fy = labF(y);
    const double fz = labF(z);
    const double lightness = 116.0 * fy - 16.0;
    const double a = 500.0 * (fx - fy);
    const double bb = 200.0 * (fy - fz);
    double hue = std::atan2(bb, a) * 180.0 / std::numbers::pi;
    // atan2 yields -180 … 180 degrees; negative angles move up a turn, so -90 becomes 270.
    if (hue < 0)
        hue += 360.0;
    return {lightness, std::hypot(a, bb), hue};
}

QColor fromLchInGamut(const Lch &lch)
{
    Lch probe = lch;
    probe.lightness = std::clamp(lch.lightness, 0.0, 100.0);
    LinearRgb rgb = linearFromLch(probe);
    if (!rgb.inGamut()) {
        // Bisect on chroma: lightness and hue stay, the colour is as vivid as sRGB allows.
        double low = 0;
        // low holds the largest chroma found to fit and high one that does not. After 24 halvings
        // a starting chroma of 100 is settled to within about 0.000006. Ending on low keeps the
        // result on the fitting side; if no probe fits, low stays 0 and the colour is a grey.
        double high = lch.chroma;
        for (int i = 0; i < 24; ++i) {
            probe.chroma = (low + high) / 2;
            if (linearFromLch(probe).inGamut())
                low = probe.chroma;
            else
                high = probe.chroma;
        }
        probe.chroma = low;
        rgb = linearFromLch(probe);
    }
    return QColor(channel(rgb.r), channel(rgb.g), channel(rgb.b));
}

} // namespace tavrik::color
