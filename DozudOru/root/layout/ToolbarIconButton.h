#pragma once

#include "design-system/DynamicColor.h"

#include <QtWidgets/QToolButton>

#include <optional>

// A circular toolbar icon: a symbol in a semibold 14-point glyph of the text
// colour, on a 32-point disc of the surface colour ringed by a 1-point line
// of the border colour drawn inside its edge.
class ToolbarIconButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int diameter = 32;
    static constexpr int glyphSize = 14;

    explicit ToolbarIconButton(const QString& symbol, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    // Another size of disc (the map's floating controls), the glyph in
    // another colour (a control that shows a state), a disc let through.
    void setDiameter(int diameter);
    void setTint(const DynamicColor& tint);
    const std::optional<DynamicColor>& tint() const { return tint_; }
    void setFillOpacity(double opacity);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    int diameter_ = diameter;
    std::optional<DynamicColor> tint_;
    double fillOpacity_ = 1;
};
