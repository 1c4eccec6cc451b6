/*
 * Draws an arc whose start angle a timer moves on, each tick asking for a repaint. The timer runs
 * only between a show and the next hide, so a hidden spinner costs no ticks and picks up at the
 * angle it had.
 */
#include "DozudOru/root/layout/ProgressSpinner.h"

#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>

ProgressSpinner::ProgressSpinner(int diameter, QWidget* parent) : QWidget(parent), diameter_(diameter)
{
    setObjectName(QStringLiteral("progress"));
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("progress"));
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Twelve ticks of 50 ms make a turn, 600 ms; from 330 the angle wraps to 0.
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

QSize ProgressSpinner::sizeHint() const
{
    return QSize(diameter_, diameter_);
}

void ProgressSpinner::setTint(const DynamicColor& tint)
{
    tint_ = tint;
    update();
}

QWidget* ProgressSpinner::centred(QWidget* parent, int diameter, const std::optional<DynamicColor>& tint)
{
    auto* frame = new QWidget(parent);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QGridLayout(frame);
    auto* spinner = new ProgressSpinner(diameter, frame);
    spinner->tint_ = tint;
    layout->addWidget(spinner, 0, 0, Qt::AlignCenter);
    return frame;
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An eighth of the diameter, at least 2: 20 gives 2.5, while 12 would give 1.5 and so gets 2.
    const qreal pen = std::max(2.0, diameter_ / 8.0);
    const QColor color = (tint_ ? *tint_ : Theme::textMuted()).current();
    painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Qt counts arcs in sixteenths of a degree, anticlockwise; the minus turns the three-quarter
    // arc clockwise.
    painter.drawArc(ring, -angle_ * 16, 270 * 16);
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Animations::enabled())
        timer_.start();
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}
