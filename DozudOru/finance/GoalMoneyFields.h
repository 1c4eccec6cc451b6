#pragma once

#include "ZazorKit/goals/GoalRules.h"
#include "api/schema/Schemas/GoalMoneyInput.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class KeyedTasks;
class QComboBox;
class QLabel;
class QLineEdit;

// The savings of a goal as a form section: the amount, its currency and the
// account whose balance counts as saved. Shown only while finance is on and
// its overview is loaded (it loads it when missing); while it loads, the
// value stays as given. An amount typed that reads as no positive amount of the
// currency says so under the field and leaves no value.
class GoalMoneyFields : public QWidget {
    Q_OBJECT
public:
    using Input = Components::Schemas::GoalMoneyInput;

    GoalMoneyFields(AppData& data, std::optional<Input> value, QWidget* parent = nullptr);

    const std::optional<Input>& value() const { return value_; }
    // What the typed amount reads as; empty before the fields are shown.
    GoalRules::Savings::State savings() const { return savings_; }

Q_SIGNALS:
    void changed();

private:
    // Shows the fields once finance is on with an overview, loading it once.
    void follow();
    void prepare();
    void fillPickers();
    void write();

    AppData& data_;
    std::optional<Input> value_;
    GoalRules::Savings::State savings_ = GoalRules::Savings::State::empty;
    QLineEdit* amount_;
    QComboBox* asset_;
    QComboBox* account_;
    QLabel* error_;
    KeyedTasks* tasks_;
    bool prepared_ = false;
    bool loading_ = false;
};
