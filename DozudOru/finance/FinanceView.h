#pragma once

#include "DozudOru/finance/FinanceSheet.h"
#include "design-system/ui/Screen.h"

#include <optional>

class AppData;
class FinanceAutoSection;
class FinanceDebtsSection;
class FinanceImportSection;
class FinanceModel;
class FinanceTogetherSection;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SheetHost;

// The finance screen: totals, quick actions, accounts, budgets, the month's
// spending, recent records with those still waiting on this device, savings
// goals, shared budgets, debts, routes, categories, settings, automatic
// recording and statement import and export. Everything comes from the
// account's finance model; the screen keeps only the form it shows, the
// route being named, which budget list shows, whether a savings goal is
// being marked reached, the shared budgets, debts, automatic recording and
// import sections (which hold their own state, sheets and lists) and the
// message of a failed action.
class FinanceView : public Screen {
    Q_OBJECT
public:
    explicit FinanceView(AppData& data, QWidget* parent = nullptr);

    const std::optional<FinanceSheet>& sheet() const { return sheet_; }
    void setSheet(std::optional<FinanceSheet> sheet);
    const std::optional<QString>& actionError() const { return actionError_; }
    SheetHost& sheetHost() const { return *sheetHost_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    void load();
    QWidget* unavailable(const QString& failure);
    void addContent(QVBoxLayout* layout);
    QWidget* notice(const QString& text, const char* symbol, bool warning);
    QWidget* totalsCard();
    QWidget* quickActions();
    QWidget* sectionHeader(const QString& title, const QString& button, const QString& name,
                           std::function<void()> action);
    QWidget* accountGrid();
    void addSpending(QVBoxLayout* layout);
    QWidget* recentList();
    QWidget* emptyCard();
    void addRoutes(QVBoxLayout* layout);
    void addCategories(QVBoxLayout* layout);
    QWidget* settingsCard();
    void saveRoute();
    void saveProfile(std::function<QCoro::Task<>(FinanceModel&)> change);
    void showActionError(const QString& text);
    QWidget* buildSheet();

    AppData& data_;
    FinanceModel& model_;
    SheetHost* sheetHost_;
    QLabel* title_;
    QScrollArea* scroll_;
    std::optional<FinanceSheet> sheet_;
    std::optional<QString> routeName_;
    bool routeBusy_ = false;
    std::optional<QString> actionError_;
    bool rebuildQueued_ = false;
    // Kept across rebuilds: an invitation being answered keeps its state.
    FinanceTogetherSection* together_;
    FinanceDebtsSection* debts_;
    bool budgetsArchived_ = false;
    bool piggyBusy_ = false;
    FinanceImportSection* importSection_ = nullptr;
    FinanceAutoSection* autoSection_ = nullptr;
};
