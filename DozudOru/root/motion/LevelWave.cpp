/*
 * Keeps a rolling queue of levels and paints it as rounded bars. Each accepted level shifts the
 * queue by one and restarts a single animation, whose ticks blend every bar from the height saved
 * in fromHeights_ to that of its sample. Painting reads only shownHeights_, so a level that
 * arrives midway continues from what is on screen.
 */
#include "DozudOru/root/motion/LevelWave.h"

#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"
#include "design-system/ui/Animations.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

LevelWave::LevelWave(std::optional<DynamicColor> color, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), samples_(sampleCount, 0.0), shownHeights_(sampleCount, dotHeight)
{
    // The meter only echoes the microphone: the sheet around it says that
    // it records, so screen readers skip the bars.
    AccessibleSilence::apply(this);
    setFixedSize(sizeHint());
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double t = value.toDouble();
        // fromHeights_ is empty until the first setLevel fills it, so the animation may only be
        // started from there. A bar at 3 whose new sample is 0.5 heads for 11 and stands at 7 when
        // t is 0.5.
        for (int i = 0; i < sampleCount; ++i)
            shownHeights_[i] = fromHeights_.at(i) + (barHeight(samples_.at(i)) - fromHeights_.at(i)) * t;
        update();
    });
}

void LevelWave::setLevel(double level)
{
    if (level == level_)
        return;
    level_ = level;
    samples_.removeFirst();
    samples_.append(level);
    animation_.stop();
    // Bars are identified by their position: each one eases from the height
    // it shows to that of its new sample.
    fromHeights_ = shownHeights_;
    const auto duration = Animations::duration(std::chrono::milliseconds(120));
    if (duration.count() == 0) {
        for (int i = 0; i < sampleCount; ++i)
            shownHeights_[i] = barHeight(samples_.at(i));
        update();
        return;
    }
    animation_.setDuration(int(duration.count()));
    animation_.start();
}

// Samples up to about 0.136 (3 / 22) all give the dot, negative ones too: 0.1 would be 2.2 and is
// raised to 3.
double LevelWave::barHeight(double sample)
{
    if (sample >= 1)
        return fullHeight;
    return std::max(fullHeight * sample, dotHeight);
}

QSize LevelWave::sizeHint() const
{
    // 28 bars and the 27 gaps between them: 84 + 54 = 138 points.
    const double width = sampleCount * barWidth + (sampleCount - 1) * barGap;
    return QSize(int(std::ceil(width)), int(fullHeight));
}

void LevelWave::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush((color_ ? *color_ : Theme::primary()).current());
    for (int i = 0; i < sampleCount; ++i) {
        const double h = shownHeights_.at(i);
        // Centred vertically: a bar 11 high starts at y 5.5.
        const QRectF bar(i * (barWidth + barGap), (fullHeight - h) / 2, barWidth, h);
        painter.drawRoundedRect(bar, barWidth / 2, barWidth / 2);
    }
}
