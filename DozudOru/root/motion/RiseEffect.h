#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>

// Draws a widget faded and moved down by a distance, without touching its
// geometry (the layout keeps placing it where it belongs). rise() animates
// it into place: opacity 1, no offset. While it moves, the widget is drawn
// from a picture of it, taken again once something within it changes.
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
    // Springs into place after `delay`.
    void rise(std::chrono::milliseconds delay, SpringMotion spring);
    // Into place at once.
    void settle();

    // Whether the picture it draws from is taken again at the next frame.
    bool picturesAgain() const { return picture_.isNull() || stale_; }
    // The part of the widget its picture holds.
    QRect pictured() const { return pictured_; }

Q_SIGNALS:
    // In place, by the animation or by settle().
    void risen();

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(std::chrono::milliseconds delay, std::chrono::milliseconds duration, std::function<double(double)> shape);
    void setProgressLeft(double left);
    // Follows `widget` and everything within it for changes of its look.
    void watch(QObject* object);
    void drawBeneath(QPainter* painter);
    QRect shownPart() const;
    const QPixmap& pictureOf(const QRect& shown);

    QPointer<QWidget> widget_;
    double offset_;
    // 1 hidden, 0 in place.
    double progressLeft_ = 1.0;
    QPointer<QVariantAnimation> animation_;
    QPixmap picture_;
    QRect pictured_;
    QElapsedTimer taken_;
    bool stale_ = true;
};
