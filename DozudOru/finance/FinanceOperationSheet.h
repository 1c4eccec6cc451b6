#pragma once

#include "api/finance/FinanceOperationDraft.h"
#include "api/schema/Schemas/FinanceOperation.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>

#include <optional>

class FinanceModel;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class ZazorSegmentedControl;

// The form that records an expense, an income or a transfer, or shows one
// the service holds for a change or a deletion. Typed amounts stay text as
// typed and are read in the asset's decimals only when saving; a failure
// keeps everything typed and says why.
class FinanceOperationSheet : public QWidget {
    Q_OBJECT
public:
    FinanceOperationSheet(FinanceModel& model, std::optional<Components::Schemas::FinanceOperation> operation,
                          Components::Schemas::FinanceOperationKind initialKind, QWidget* parent = nullptr);

    // The draft of the fields, or the text of what is wrong with them.
    std::optional<FinanceOperationDraft> draft(QString* problem = nullptr) const;
    bool busy() const { return busy_; }

Q_SIGNALS:
    // The record was saved or deleted; the host closes the sheet.
    void finished();

private:
    void prepare();
    void fillAccounts(QComboBox* box, const QString& selected);
    void fillCategories();
    void refresh();
    void save();
    void remove();
    void run(std::function<QCoro::Task<>()> work);
    QString accountAsset(const QString& accountId) const;
    Components::Schemas::FinanceOperationKind kind() const;

    FinanceModel& model_;
    std::optional<Components::Schemas::FinanceOperation> operation_;
    ZazorSegmentedControl* kinds_;
    QComboBox* account_;
    QLineEdit* amount_;
    QLabel* toLabel_;
    QComboBox* toAccount_;
    QLabel* toAmountLabel_;
    QLineEdit* toAmount_;
    QLabel* categoryLabel_;
    QComboBox* category_;
    QDateTimeEdit* date_;
    QLineEdit* note_;
    QLabel* error_;
    QPushButton* save_;
    QPushButton* delete_;
    bool busy_ = false;
};
