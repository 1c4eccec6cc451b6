#pragma once

#include "api/schema/Schemas/HabitMarkValue.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class HabitMonthGrid;
class HabitWeekChart;
class KeyedTasks;
class QPushButton;
class QVBoxLayout;
class SheetHeader;
class SheetHost;

// A habit's card: its stage and figures, the marks of today or yesterday,
// what triggered a slip, eight weeks and the month, the triggers counted,
// and archiving or restoring. Everything is read from the habits model and
// redrawn when it changes; a habit not on the page shows a spinner.
class HabitCardSheet : public QWidget {
    Q_OBJECT
public:
    using Value = Components::Schemas::HabitMarkValue;

    HabitCardSheet(AppData& data, QString habitId, QWidget* parent = nullptr);

    const QString& day() const { return day_; }
    bool asksTrigger() const { return askTrigger_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void setDay(const QString& day);
    void tap(Value value);
    void pickTrigger(const QString& trigger);
    void archive();
    QWidget* summary(QWidget* parent);
    QWidget* marks(QWidget* parent);
    QWidget* question(QWidget* parent);
    QWidget* triggers(QWidget* parent);

    AppData& data_;
    QString habitId_;
    QString day_;
    bool askTrigger_ = false;
    int archives_ = 0;
    KeyedTasks* tasks_;
    SheetHeader* header_;
    QPushButton* edit_;
    SheetHost* editHost_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
};
