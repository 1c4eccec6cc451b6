/*
 * Converts sRGB colours to Oklab, changes them there and converts them back. Each operation goes
 * through `toOklab` and `fromOklab`, which undo one another, and treats opacity apart from the
 * colour. Fractions outside 0 to 1 are clamped.
 */
#include "design-system/ColorMix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The sRGB curve to linear light: 0.5 becomes about 0.214.
double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c)
{
    // A negative input takes the straight branch, so `pow` never sees one; the clamp then brings
    // results outside sRGB back to the nearest end.
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return std::clamp(v, 0.0, 1.0);
}

using Triple = std::array<double, 3>;

// Each of the first three rows sums to 1, so white gives l, m and s of 1 and comes out as
// lightness 1 with both colour axes at 0.
Triple toOklab(const QColor& color)
{
    const double r = toLinear(color.redF());
    const double g = toLinear(color.greenF());
    const double b = toLinear(color.blueF());
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Cubing undoes the cube roots of `toOklab`.
QColor fromOklab(const Triple& lab, double alpha)
{
    const double l = std::pow(lab[0] + 0.3963377774 * lab[1] + 0.2158037573 * lab[2], 3);
    const double m = std::pow(lab[0] - 0.1055613458 * lab[1] - 0.0638541728 * lab[2], 3);
    const double s = std::pow(lab[0] - 0.0894841775 * lab[1] - 1.2914855480 * lab[2], 3);
    return QColor::fromRgbF(float(fromLinear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s)),
                            float(fromLinear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s)),
                            float(fromLinear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)),
                            float(alpha));
}

} // namespace

namespace ColorMix {

QColor towardBlack(const QColor& color, double fraction)
{
    // Black is the origin of Oklab, so the mix scales all three axes.
    const double keep = 1 - std::clamp(fraction, 0.0, 1.0);
    Triple lab = toOklab(color.toRgb());
    // White at a fraction of 0.5 gets lightness 0.5, which is 0.125 in linear light and about 99
    // of 255 in each channel, not 128.
    for (double& v : lab)
        v *= keep;
    return fromOklab(lab, color.alphaF());
}

QColor mix(const QColor& color, const QColor& other, double fraction)
{
    const double t = std::clamp(fraction, 0.0, 1.0);
    const Triple from = toOklab(color.toRgb());
    const Triple to = toOklab(other.toRgb());
    Triple lab;
    // Opacity does not weigh the colours: mixing toward a transparent black darkens as well as
    // fades.
    for (std::size_t i = 0; i < lab.size(); ++i)
        lab[i] = from[i] + (to[i] - from[i]) * t;
    return fromOklab(lab, color.alphaF() + (other.alphaF() - color.alphaF()) * t);
}

QColor grey(const QColor& color)
{
    // Oklab's two colour axes at zero leave its lightness alone.
    const Triple lab = toOklab(color.toRgb());
    return fromOklab({lab[0], 0, 0}, color.alphaF());
}

} // namespace ColorMix
