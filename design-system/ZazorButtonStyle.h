#pragma once

#include "design-system/ColorScheme.h"
#include "design-system/DynamicColor.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QFont>

#include <chrono>

class QPainter;
class QRectF;

// The one button look of the application, in three kinds: a label in the
// body font at semibold weight, at least 88 points wide, padded 16 points
// left and right and 8 above and below, on a fill of the kind's colour with
// continuous 8-point corners. Disabled buttons are drawn at 0.45 opacity;
// enabled ones dip to 0.85 while pressed, easing out over 0.12 seconds.
// ZazorButton draws itself with it.
class ZazorButtonStyle {
public:
    enum class Kind { primary, secondary, dark };

    static constexpr int minimumLabelWidth = 88;
    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 8;
    static constexpr qreal cornerRadius = 8;
    static constexpr qreal pressedOpacity = 0.85;
    static constexpr qreal disabledOpacity = 0.45;
    static constexpr std::chrono::milliseconds pressAnimation{120};
    // Between a label's symbol and its text.
    static constexpr int symbolSpacing = 6;

    explicit ZazorButtonStyle(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    // The colour behind the label and the label's own colour.
    const DynamicColor& fill() const;
    const DynamicColor& label() const;

    static QFont font();
    // The opacity the whole button is drawn at.
    static qreal opacity(bool isEnabled, bool isPressed);
    // The button's size around a label of the given size.
    static QSize size(const QSize& labelSize);

    // Draws the button filling `rect` (opacity is the painter's business),
    // its label in `labelFont` (the style's own font unless a button asks
    // for a smaller one).
    void paint(QPainter& painter, const QRectF& rect, const QString& text, const QString& symbol,
               ColorScheme scheme, const QFont& labelFont = font()) const;
    // The two layers of paint(), for a button that draws its fill elsewhere
    // than its label (further in, while its focus ring shows).
    void paintFill(QPainter& painter, const QRectF& rect, qreal radius, ColorScheme scheme) const;
    void paintLabel(QPainter& painter, const QRectF& rect, const QString& text, const QString& symbol,
                    ColorScheme scheme, const QFont& labelFont = font()) const;

    bool operator==(const ZazorButtonStyle&) const = default;

private:
    Kind kind_;
};
