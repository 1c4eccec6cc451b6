/*
 * Maps a two-segment control to the split rule, with index 0 for equal and index 1 for weights in
 * the order the segments are added.
 */
#include "DozudOru/finance/FinanceRulePicker.h"

#include "l10n/generated/Finance.h"

using Components::Schemas::FinanceShareRule;

FinanceRulePicker::FinanceRulePicker(FinanceShareRule rule, QWidget* parent)
    : ZazorSegmentedControl(parent), rule_(rule)
{
    setObjectName(QStringLiteral("finance.share.rule"));
    setAccessibleName(L10n::Finance::Share::rule());
    addSegment(QStringLiteral("finance.share.rules.equal"), L10n::Finance::Share::Rules::equal());
    addSegment(QStringLiteral("finance.share.rules.weights"), L10n::Finance::Share::Rules::weights());
    setRule(rule);
    connect(this, &ZazorSegmentedControl::chosen, this, [this](int index) {
        // Stored before the signal goes out, so a slot that calls rule() already reads the new
        // value.
        rule_ = index == 1 ? FinanceShareRule::weights : FinanceShareRule::equal;
        Q_EMIT ruleChosen(rule_);
    });
}

void FinanceRulePicker::setRule(FinanceShareRule rule)
{
    rule_ = rule;
    setCurrent(rule == FinanceShareRule::weights ? 1 : 0);
}
