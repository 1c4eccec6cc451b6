#pragma once

#include "DozudOru/finance/FinanceBudgetForm.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AdaptiveForm;
class FinanceModel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class ZazorSegmentedControl;

// The form that makes a spending budget or changes, archives and restores
// one. The fields live in a FinanceBudgetForm; Save stays disabled until the
// limit reads above zero and the scope has its target, and while offline.
class FinanceBudgetSheet : public QWidget {
    Q_OBJECT
public:
    FinanceBudgetSheet(FinanceModel& model, std::optional<Components::Schemas::FinanceBudget> budget,
                       QWidget* parent = nullptr);

    const FinanceBudgetForm& form() const { return form_; }
    bool busy() const { return busy_; }
    void save();
    void toggleArchive();

Q_SIGNALS:
    void finished();

private:
    void fillOptions();
    void refresh();
    void run(std::function<QCoro::Task<>()> work);

    FinanceModel& model_;
    FinanceBudgetForm form_;
    bool busy_ = false;
    std::optional<QString> failure_;

    AdaptiveForm* formView_ = nullptr;
    QLineEdit* amount_;
    QComboBox* asset_;
    ZazorSegmentedControl* period_;
    ZazorSegmentedControl* scope_;
    QFormLayout* scopeRows_ = nullptr;
    QComboBox* category_;
    QComboBox* object_;
    QLineEdit* name_;
    QCheckBox* economy_;
    QComboBox* warnAt_;
    QLabel* error_;
    QWidget* errorSection_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* archive_;
};
