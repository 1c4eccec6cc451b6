#pragma once

#include "api/schema/Schemas/FinanceShareRule.h"

#include <QtWidgets/QWidget>

#include <optional>

class FinanceRulePicker;
class FinanceTogetherModel;
class QLabel;
class QLineEdit;
class QPushButton;

// The form that starts a shared budget: a name of at most 60 characters and
// the split rule. The model creates it, selects it and reloads; the sheet
// then closes. A failure keeps what was typed and says why.
class FinanceShareCreateSheet : public QWidget {
    Q_OBJECT
public:
    explicit FinanceShareCreateSheet(FinanceTogetherModel& model, QWidget* parent = nullptr);

    static constexpr int nameLimit = 60;
    bool busy() const { return busy_; }
    void save();

private:
    void refresh();

    FinanceTogetherModel& model_;
    Components::Schemas::FinanceShareRule rule_ = Components::Schemas::FinanceShareRule::equal;
    bool busy_ = false;
    std::optional<QString> failure_;
    QLineEdit* name_;
    FinanceRulePicker* rules_;
    QLabel* error_;
    QWidget* errorSection_ = nullptr;
    QPushButton* save_ = nullptr;
};
