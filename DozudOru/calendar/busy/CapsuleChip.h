#pragma once

#include "design-system/TypeScale.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>

#include <optional>

class DynamicColor;

// The small rounded chip of the calendar's busy and poll rows: a caption
// text on a capsule, optionally led by a colour swatch and ringed by an
// outline. Colours are tokens, resolved at every paint, so the chip
// follows the appearance.
class CapsuleChip : public QAbstractButton {
    Q_OBJECT
public:
    enum class Outline { none, solid, dashed };

    struct Look {
        const DynamicColor* fill = nullptr;  // none: no capsule behind
        double fillOpacity = 1;
        const DynamicColor* text = nullptr;
        const DynamicColor* outline = nullptr;
        double outlineOpacity = 1;
        Outline outlineStyle = Outline::none;
        QFont::Weight weight = QFont::DemiBold;
        // The text's style; centred rather than leading when the chip is
        // wider than its text (a button stretched over its row).
        TypeScale::Style textStyle = TypeScale::Style::caption;
        bool centred = false;
        // The corner radius; none: a capsule.
        std::optional<double> radius;
        // Horizontal and vertical padding, in points.
        int padX = 10;
        int padY = 5;
    };

    explicit CapsuleChip(const QString& text, QWidget* parent = nullptr);

    void setLook(const Look& look);
    const Look& look() const { return look_; }
    // A 5-point-wide swatch before the text; a transparent colour keeps its
    // place but draws nothing.
    void setSwatch(std::optional<QColor> color, int height = 12);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    int swatchWidth() const;

    Look look_;
    std::optional<QColor> swatch_;
    int swatchHeight_ = 12;
};
