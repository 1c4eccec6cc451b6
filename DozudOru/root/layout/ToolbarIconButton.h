#pragma once

#include <QtWidgets/QToolButton>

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
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};
