#pragma once

#include "DozudOru/finance/FinanceOperationForm.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <optional>

class AdaptiveForm;
class FinanceModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SheetHeader;
class ZazorSegmentedControl;

// The form that records an expense, an income or a transfer, or shows one
// the service holds for a change or a deletion. The fields live in a
// FinanceOperationForm; this widget shows them in groups under a bar of
// Cancel, the title and Save, and saves through the finance model. While a
// save runs both buttons are disabled; a failure keeps everything typed and
// says why.
class FinanceOperationSheet : public QWidget {
    Q_OBJECT
public:
    FinanceOperationSheet(FinanceModel& model, std::optional<Components::Schemas::FinanceOperation> operation,
                          Components::Schemas::FinanceOperationKind initialKind, QWidget* parent = nullptr);

    const FinanceOperationForm& form() const { return form_; }
    bool busy() const { return busy_; }
    void save();
    // Asks first; `confirmed` answers for tests.
    void remove(std::optional<bool> confirmed = std::nullopt);

Q_SIGNALS:
    // The record was saved or deleted; the host closes the sheet.
    void finished();

private:
    // The form's groups, in their order; each shows or hides as a whole.
    enum class Group { kind, account, transfer, fee, category, date, shared, original, route, note, error, remove, count };

    void build();
    void addSections(AdaptiveForm& sections);
    QFormLayout* addGroup(AdaptiveForm& sections, Group group, const QString& name, const QString& header = {},
                          QVBoxLayout** under = nullptr);
    void showRow(QWidget* field, bool shown);
    FinanceOperationForm::Inputs inputs() const;
    QLineEdit* amountField(const QString& name, QString FinanceOperationForm::*field);
    QComboBox* picker(const QString& name, std::function<void(const QString&)> chosen);
    void fillOptions();
    void refresh();
    void run(std::function<QCoro::Task<>()> work);
    static QCoro::Task<> saveNow(QPointer<FinanceOperationSheet> self, QPointer<FinanceModel> model,
                                 FinanceOperationForm form, FinanceOperationForm::Inputs inputs);

    FinanceModel& model_;
    FinanceOperationForm form_;
    bool busy_ = false;
    bool filling_ = false;
    std::optional<QString> failure_;

    SheetHeader* header_ = nullptr;
    std::array<QWidget*, std::size_t(Group::count)> groups_{};
    QList<QFormLayout*> rows_;
    ZazorSegmentedControl* kinds_;
    QComboBox* account_;
    QComboBox* asset_;
    QLabel* assetFixed_;
    QLineEdit* amount_;
    QComboBox* toAccount_;
    QComboBox* toAsset_;
    QLabel* toAssetFixed_;
    QLineEdit* toAmount_;
    QLabel* rate_;
    QLineEdit* fee_;
    QComboBox* feeAccount_;
    QLabel* preview_;
    QLabel* recordNote_;
    QComboBox* category_;
    QComboBox* object_;
    QDateEdit* date_;
    QCheckBox* planned_;
    QCheckBox* shared_;
    QComboBox* share_;
    QLabel* sharedFooter_;
    QLineEdit* originalAsset_;
    QLineEdit* originalAmount_;
    QLabel* originalHint_;
    QComboBox* route_;
    QLineEdit* routeName_;
    QLineEdit* note_;
    QLabel* error_;
    QPushButton* save_ = nullptr;
    QPushButton* delete_;
};
