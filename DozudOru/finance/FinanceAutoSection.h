#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class QLabel;
class QPushButton;
class SheetHost;

// Automatic recording on the finance screen: what it does, the account that
// receives payments of no known card, the setup wizard and the records that
// wait for review. The screen keeps one section for its life, so that a
// sheet it shows outlives the screen's rebuilds.
class FinanceAutoSection : public QWidget {
    Q_OBJECT
public:
    explicit FinanceAutoSection(AppData& data, QWidget* parent = nullptr);

    // The name of the default account, or none (not loaded, not set, or an
    // account archived or gone).
    std::optional<QString> defaultAccountName() const;
    SheetHost& sheetHost() const { return *sheetHost_; }
    void openWizard();
    void openReview();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    AppData& data_;
    SheetHost* sheetHost_;
    QLabel* title_;
    QLabel* hint_;
    QLabel* label_;
    QLabel* value_;
    QPushButton* setup_;
    QPushButton* review_;
    QLabel* commands_;
};
