#pragma once

#include <QtWidgets/QWidget>

#include <QtCore/QDateTime>

class AppData;
class QVBoxLayout;

// Today's money: what the financial month spent, the budget closest to its
// limit, the next two planned records and how many wait for review. Takes
// no room while finances are off or were never loaded; a click opens the
// finance screen.
class TodayFinanceCard : public QWidget {
    Q_OBJECT
public:
    explicit TodayFinanceCard(AppData& data, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void load();
    void openFinance();

    AppData& data_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    QDateTime now_;
    bool empty_ = false;
};
