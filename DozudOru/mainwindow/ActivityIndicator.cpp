/*
 * Runs a looping animation only while the widget is shown and turns its value into the angle of an
 * arc. The show and hide events start and stop it; each value is stored in `angle_` and asks for a
 * repaint, which reads it back.
 */
#include "DozudOru/mainwindow/ActivityIndicator.h"

#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

ActivityIndicator::ActivityIndicator(QWidget* parent) : QWidget(parent), spin_(new QVariantAnimation(this))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(900);
    // -1 repeats until stop(); 0 and 360 degrees draw the same arc, so the jump back does not
    // show.
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toReal();
        update();
    });
}

void ActivityIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Animations::enabled())
        spin_->start();
}

void ActivityIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    spin_->stop();
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = 2.5;
    // The pen lies half on each side of the path, so the ring is inset to keep the stroke from
    // being clipped: 28 wide leaves 23.
    const QRectF ring = QRectF(rect()).adjusted(line, line, -line, -line);
    painter.setPen(QPen(Theme::border().current(), line));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Theme::textMuted().current(), line, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, counter-clockwise.
    painter.drawArc(ring, int(-angle_ * 16), 100 * 16);
}
