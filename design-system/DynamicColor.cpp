/*
 * Picks one of two colour texts by scheme and parses it at each call, taking the current scheme
 * from `Appearance`.
 */
#include "design-system/DynamicColor.h"

#include "design-system/Appearance.h"
#include "ZazorKit/figures/HexColor.h"

DynamicColor::DynamicColor(QString light, QString dark, double opacity)
    : light_(std::move(light)), dark_(std::move(dark)), opacity_(opacity)
{
}

QColor DynamicColor::resolve(ColorScheme scheme) const
{
    QColor c = HexColor::color(scheme == ColorScheme::dark ? dark_ : light_);
    // Below 1 the opacity replaces the parsed colour's alpha.
    if (opacity_ < 1.0)
        c.setAlphaF(float(opacity_));
    return c;
}

QColor DynamicColor::current() const
{
    return resolve(Appearance::instance().scheme());
}

DynamicColor DynamicColor::withOpacity(double opacity) const
{
    // Opacities multiply: 0.5 taken twice gives 0.25.
    return DynamicColor(light_, dark_, opacity_ * opacity);
}
