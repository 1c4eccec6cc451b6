#pragma once

#include <QtWidgets/QAbstractButton>

// One entry of an avatar editor row, painted from the tokens at each paint:
// a chip with the option's text, a colour swatch (a rounded square with a
// ring, or a circle in the classic look), or a segment of the style switch.
// It is marked while its entry is the chosen one, and checked with it but
// for the classic round swatch, which screen readers hear by its colour
// text only; a swatch carries its colour text as its accessible name.
class AvatarOptionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { chip, swatch, roundSwatch, segment };

    // `text` is the label of a chip or segment, the colour text of a swatch.
    AvatarOptionButton(Look look, const QString& text, QWidget* parent = nullptr);

    Look look() const { return look_; }
    void setMarked(bool marked);
    bool isMarked() const { return isCheckable() ? isChecked() : marked_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintChip(QPainter& painter, double radius) const;
    QRectF face() const;
    void paintSwatch(QPainter& painter) const;
    void paintRoundSwatch(QPainter& painter) const;

    Look look_;
    bool marked_ = false;
};
