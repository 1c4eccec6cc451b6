#pragma once

#include "api/schema/Schemas/HabitMarkValue.h"

#include <QtWidgets/QWidget>

class HabitIconTile;
class HabitMarkButton;
class HabitWeekDots;
class HabitsModel;
class KeyedTasks;
class QHBoxLayout;
class QLabel;
class PressButton;

// One habit: its icon with the sprout badge, title and status line (and the
// week's dots unless compact) as one button that opens the habit, then
// today's mark buttons, and a line when the last mark failed. Everything
// is read from the model and redrawn when it changes.
class HabitRowView : public QWidget {
    Q_OBJECT
public:
    HabitRowView(HabitsModel& model, QString habitId, bool compact, bool showsDivider, QWidget* parent = nullptr);

    const QString& habitId() const { return habitId_; }

Q_SIGNALS:
    void opened(const QString& habitId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void tap(Components::Schemas::HabitMarkValue tapped);

    HabitsModel& model_;
    QString habitId_;
    bool showsDivider_;
    KeyedTasks* tasks_;
    PressButton* header_;
    HabitIconTile* tile_;
    QLabel* title_;
    QLabel* line_;
    HabitWeekDots* dots_ = nullptr;
    QWidget* marks_;
    QHBoxLayout* marksRow_;
    QList<HabitMarkButton*> buttons_;
    QLabel* error_;
};
