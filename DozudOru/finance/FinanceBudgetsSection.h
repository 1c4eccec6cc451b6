#pragma once

#include "api/schema/Schemas/FinanceBudget.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceModel;

// The budgets of the finance screen: the active ones or the archive, each
// as a card that opens its form, an add button (not while offline) and the
// next page asked for when the last card comes into view. Which list shows
// is kept by the screen, which builds the section anew on every change.
class FinanceBudgetsSection : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(std::optional<Components::Schemas::FinanceBudget>)>;

    FinanceBudgetsSection(FinanceModel& model, bool showArchived, Open open, std::function<void(bool)> showArchivedChanged,
                          QWidget* parent = nullptr);

private:
    QWidget* header();
    QWidget* list();

    FinanceModel& model_;
    bool showArchived_;
    Open open_;
    std::function<void(bool)> showArchivedChanged_;
};
