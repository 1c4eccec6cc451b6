#pragma once

#include "design-system/ColorScheme.h"

#include <QtCore/QString>
#include <QtGui/QColor>

// A colour given as two colour texts, one for the light and one for the
// dark appearance. It is resolved whenever it is drawn: the text of the
// appearance is read by the hex rule of HexColor each time (nothing is
// cached), so a colour always follows the appearance it is drawn in.
class DynamicColor {
public:
    DynamicColor(QString light, QString dark, double opacity = 1.0);

    // The dark text for the dark scheme, the light text for every other.
    QColor resolve(ColorScheme scheme) const;
    // Resolved for the application's current appearance.
    QColor current() const;

    // The same colour drawn at the given opacity (0 to 1).
    DynamicColor withOpacity(double opacity) const;

    const QString& lightText() const { return light_; }
    const QString& darkText() const { return dark_; }
    double opacity() const { return opacity_; }

    bool operator==(const DynamicColor&) const = default;

private:
    QString light_;
    QString dark_;
    double opacity_ = 1.0;
};
