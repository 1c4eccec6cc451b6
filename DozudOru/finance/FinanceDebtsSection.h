#pragma once

#include "DozudOru/finance/FinanceSheet.h"
#include "api/schema/Schemas/FinanceDebt.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceTogetherModel;
class QVBoxLayout;

// The "Debts" block of the finance screen: who owes whom, open or repaid,
// a row each with the amount and, for an open debt, the button that marks
// it repaid (a record only: no money moves). A row opens the debt's form;
// the next page comes when the last row shows.
class FinanceDebtsSection : public QWidget {
    Q_OBJECT
public:
    using OpenSheet = std::function<void(FinanceSheet)>;
    using Debt = Components::Schemas::FinanceDebt;

    FinanceDebtsSection(FinanceTogetherModel& model, OpenSheet openSheet, QWidget* parent = nullptr);

    // The row's second line: direction, note, due day.
    static QString subtitle(const Debt& debt);
    bool showSettled() const { return showSettled_; }
    void toggle();
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* header();
    QWidget* list();
    QWidget* row(const Debt& debt, bool last);
    void markRepaid(Debt debt);

    FinanceTogetherModel& model_;
    OpenSheet openSheet_;
    QVBoxLayout* layout_;
    bool showSettled_ = false;
    bool busy_ = false;
    std::optional<QString> failure_;
    bool rebuildQueued_ = false;
};
