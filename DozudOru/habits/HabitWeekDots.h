#pragma once

#include <QtWidgets/QWidget>

class HabitsModel;

// The seven days of a habit's current week, Monday first, each dot coloured
// by the day's mark; today's carries a ring. Display only.
class HabitWeekDots : public QWidget {
    Q_OBJECT
public:
    HabitWeekDots(QString habitId, HabitsModel& model, QWidget* parent = nullptr);

    // The colour of day `index` (0 is Monday), as it is painted.
    QColor dotColor(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString habitId_;
    HabitsModel& model_;
};
