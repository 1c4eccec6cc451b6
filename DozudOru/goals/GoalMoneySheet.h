#pragma once

#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/GoalMoneyInput.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppData;
class GoalMoneyFields;
class KeyedTasks;
class QLabel;
class QPushButton;

// The savings of a goal: set, changed or removed with one money update of
// the goal; the goals reload, the opener gets the goal the service answers
// with, and the sheet closes. A failure keeps what was entered.
class GoalMoneySheet : public QWidget {
    Q_OBJECT
public:
    using Goal = Components::Schemas::Goal;
    using OnSaved = std::function<QCoro::Task<>(Goal)>;

    GoalMoneySheet(AppData& data, Goal goal, OnSaved onSaved, QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    bool canSave() const;

private:
    void refresh();
    void send(std::optional<Components::Schemas::GoalMoneyInput> money);

    AppData& data_;
    Goal goal_;
    OnSaved onSaved_;
    KeyedTasks* tasks_;
    QPushButton* save_ = nullptr;
    QPushButton* remove_ = nullptr;
    GoalMoneyFields* fields_;
    QLabel* error_;
    bool busy_ = false;
};
