#pragma once

#include <QtWidgets/QGraphicsEffect>

class SpringValue;

// The look of a kit button while it is held down: the whole button, label
// and children alike, drawn at 0.96 of its size about its centre and at
// 0.82 opacity, springing back on release.
class PressStyle : public QGraphicsEffect {
    Q_OBJECT
public:
    static constexpr qreal pressedScale = 0.96;
    static constexpr qreal pressedOpacity = 0.82;

    explicit PressStyle(QObject* parent = nullptr);

    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);

    // The scale and opacity drawn right now (1 and 1 at rest).
    qreal scale() const;
    qreal opacity() const;

protected:
    void draw(QPainter* painter) override;

private:
    SpringValue* spring_;
    bool pressed_ = false;
    // 0 at rest, 1 fully pressed; may overshoot while springing.
    qreal progress_ = 0;
};
