#pragma once

#include "ZazorKit/habits/HabitCardRules.h"

#include <QtWidgets/QWidget>

// Eight weekly bars of a habit, oldest first, each with the week's limit
// as a line across it. Display only.
class HabitWeekChart : public QWidget {
    Q_OBJECT
public:
    explicit HabitWeekChart(QWidget* parent = nullptr);

    void setWeeks(HabitMath::Kind kind, QList<HabitCardRules::WeekBar> bars);
    const QList<HabitCardRules::WeekBar>& weeks() const { return bars_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HabitMath::Kind kind_ = HabitMath::Kind::build;
    QList<HabitCardRules::WeekBar> bars_;
};
