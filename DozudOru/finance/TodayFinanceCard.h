#pragma once

#include <QtWidgets/QWidget>

#include <QtCore/QDateTime>

class AppData;
class FinanceModel;
class QVBoxLayout;
namespace Components::Schemas {
struct FinanceBudget;
}

// Today's money: what the financial month spent, the budget closest to its
// limit, the next two planned records and how many wait for review. Takes
// no room while finances are off or were never loaded; "All" and the body
// under the header open the finance screen.
class TodayFinanceCard : public QWidget {
    Q_OBJECT
public:
    explicit TodayFinanceCard(AppData& data, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void load();
    void openFinance();
    QWidget* emptyState();
    QWidget* summary(const FinanceModel& model, const QString& base);
    QWidget* body(const FinanceModel& model, const QString& base);
    QWidget* budgetBlock(const Components::Schemas::FinanceBudget& hottest, const FinanceModel& model);

    AppData& data_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    QDateTime now_;
};
