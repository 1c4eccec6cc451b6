#pragma once

#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceDebt.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceModel;
class FinanceTogetherModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class ZazorSegmentedControl;

// The form of one personal debt: who (a person from the user's circles or
// just a name), which way, how much in which asset, an optional due day and
// note. An existing debt can also be reopened once repaid, or deleted. A
// debt is a record: marking it repaid moves no money.
class FinanceDebtSheet : public QWidget {
    Q_OBJECT
public:
    using Debt = Components::Schemas::FinanceDebt;

    FinanceDebtSheet(FinanceModel& finance, std::optional<Debt> debt, QWidget* parent = nullptr);

    static constexpr int nameLimit = 60;
    static constexpr int noteLimit = 500;

    // The base asset (RUB before the overview has come), then every asset of
    // the active accounts, then the debt's own; each once.
    static QStringList assetOptions(const std::optional<QString>& baseAsset,
                                    const QList<Components::Schemas::FinanceAccount>& accounts,
                                    const std::optional<Debt>& debt);
    // The due day at 12:00 on this computer's clock, as the moment sent.
    static QDateTime dueAtNoon(QDate day);

    bool busy() const { return busy_; }
    std::optional<QString> minorAmount() const;
    bool canSave() const;
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepare();
    void refresh();
    void fillPeople();
    void fillAssets();
    void run(std::function<QCoro::Task<>(FinanceTogetherModel&)> work);
    void reopen();
    void remove();

    FinanceModel& finance_;
    FinanceTogetherModel& model_;
    std::optional<Debt> debt_;
    bool prepared_ = false;
    Components::Schemas::FinanceDebtDirection direction_ = Components::Schemas::FinanceDebtDirection::owedToMe;
    QString userId_;
    QString asset_ = QStringLiteral("RUB");
    bool busy_ = false;
    std::optional<QString> failure_;
    QWidget* form_;
    ZazorSegmentedControl* directions_;
    QComboBox* person_;
    QLineEdit* name_;
    QLineEdit* amount_;
    QComboBox* assets_;
    QCheckBox* hasDue_;
    QDateEdit* due_;
    QLineEdit* note_;
    QLabel* error_;
    QPushButton* save_;
};
