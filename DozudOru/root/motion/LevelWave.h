#pragma once

#include "design-system/DynamicColor.h"

#include <QtCore/QList>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QWidget>

#include <optional>

// The rolling level meter of voice capture: the last 28 input levels as
// bars, oldest on the left, scrolling from right to left with each new
// level. A bar is 22 points high at level 1 or more and never lower than a
// 3-point dot.
class LevelWave : public QWidget {
    Q_OBJECT
public:
    static constexpr int sampleCount = 28;
    static constexpr double barWidth = 3;
    static constexpr double barGap = 2;
    static constexpr double fullHeight = 22;
    static constexpr double dotHeight = 3;

    // The bars take the primary colour unless another is given.
    explicit LevelWave(std::optional<DynamicColor> color = std::nullopt, QWidget* parent = nullptr);

    double level() const { return level_; }
    // A new level drops the oldest sample and appends it; the same level
    // again changes nothing.
    void setLevel(double level);
    const QList<double>& samples() const { return samples_; }

    static double barHeight(double sample);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<DynamicColor> color_;
    double level_ = 0;
    QList<double> samples_;
    // The heights drawn, easing towards those of the samples.
    QList<double> shownHeights_;
    QList<double> fromHeights_;
    QVariantAnimation animation_;
};
