#pragma once

#include "DozudOru/finance/FinanceAccountForm.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The form that makes a finance account or changes one: kind, institution
// from the catalogue, name, assets with opening balances, card endings and
// the shared space. The fields live in a FinanceAccountForm; a save runs
// through the finance model and closes the sheet once it has reloaded. A
// failure keeps everything typed and says why.
class FinanceAccountSheet : public QWidget {
    Q_OBJECT
public:
    FinanceAccountSheet(FinanceModel& model, std::optional<Components::Schemas::FinanceAccount> account,
                        QWidget* parent = nullptr);

    const FinanceAccountForm& form() const { return form_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }
    void save();
    void archive();

Q_SIGNALS:
    void finished();

private:
    void fillChips();
    void pickInstitution(const QString& key);
    void fillRows();
    void fillShares();
    void refresh();
    void run(std::function<QCoro::Task<>()> work, bool haptic);

    FinanceModel& model_;
    FinanceAccountForm form_;
    bool busy_ = false;
    std::optional<QString> failure_;

    QComboBox* kind_;
    QLineEdit* search_;
    QWidget* chips_;
    QVBoxLayout* rows_;
    QPushButton* addAsset_;
    QWidget* cardsSection_ = nullptr;
    QLineEdit* name_;
    QLineEdit* cards_;
    QWidget* shareSection_ = nullptr;
    QComboBox* share_;
    QLabel* shareFooter_;
    QLabel* error_;
    QWidget* errorSection_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* archive_;
};
