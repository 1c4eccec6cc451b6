#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QWidget>

#include <chrono>

// Draws a widget faded and moved down by a distance, without touching its
// geometry (the layout keeps placing it where it belongs). rise() animates
// it into place: opacity 1, no offset.
class RiseEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // The effect of `widget`, its parent too. Starts hidden: opacity 0,
    // moved down by `offset` points.
    RiseEffect(double offset, QWidget* widget);

    double opacity() const { return 1.0 - progressLeft_; }
    double offset() const { return offset_ * progressLeft_; }
    bool isRisen() const { return progressLeft_ == 0.0; }

    // Eases into place after `delay`, over `duration`.
    void rise(std::chrono::milliseconds delay, std::chrono::milliseconds duration);
    // Into place at once.
    void settle();

Q_SIGNALS:
    // In place, by the animation or by settle().
    void risen();

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    void setProgressLeft(double left);

    QPointer<QWidget> widget_;
    double offset_;
    // 1 hidden, 0 in place.
    double progressLeft_ = 1.0;
    QPointer<QVariantAnimation> animation_;
};
