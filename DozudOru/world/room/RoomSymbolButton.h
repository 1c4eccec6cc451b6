#pragma once

#include <QtWidgets/QAbstractButton>

// A bare symbol button of the room editor's header: the glyph in the text
// colour while enabled and in the muted colour at half strength while not;
// or, as the done button, a bold glyph in the primary foreground on a disc
// of the primary colour. Its accessible name is the label it is given.
class RoomSymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { bare, disc };

    RoomSymbolButton(const QString& objectName, const QString& symbol, Look look, int side, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    QSize sizeHint() const override { return {side_, side_}; }
    // The glyph's colour as drawn now.
    QColor glyphColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    Look look_;
    int side_;
};
