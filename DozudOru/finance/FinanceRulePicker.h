#pragma once

#include "api/schema/Schemas/FinanceShareRule.h"
#include "design-system/ZazorSegmentedControl.h"

// The split rule of a shared budget: equally or by shares. Choosing writes
// the rule at once (`ruleChosen`).
class FinanceRulePicker : public ZazorSegmentedControl {
    Q_OBJECT
public:
    explicit FinanceRulePicker(Components::Schemas::FinanceShareRule rule, QWidget* parent = nullptr);

    Components::Schemas::FinanceShareRule rule() const { return rule_; }
    void setRule(Components::Schemas::FinanceShareRule rule);

Q_SIGNALS:
    void ruleChosen(Components::Schemas::FinanceShareRule rule);

private:
    Components::Schemas::FinanceShareRule rule_;
};
