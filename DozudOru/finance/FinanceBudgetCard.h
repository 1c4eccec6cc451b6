#pragma once

#include "api/schema/Schemas/FinanceBudget.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "DozudOru/islands/PressButton.h"

#include <functional>
#include <optional>

// One budget against its limit: title and period words, the saving badge,
// the per-day amount while saving, the bar, spent of limit with the
// percentage and a caption of what is left. The whole card is a kit button
// that opens the budget.
class FinanceBudgetCard : public PressButton {
    Q_OBJECT
public:
    FinanceBudgetCard(const Components::Schemas::FinanceBudget& budget,
                      const std::optional<Components::Schemas::FinanceOverview>& overview, bool showsDivider,
                      std::function<void()> onOpen, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsDivider_;
};
