#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Prepares automatic recording: the account that receives payments whose
// card matches none (saved as soon as a row is chosen), then the last four
// digits of each account's cards (saved by Done). Both live on the service;
// the finance model publishes them for the recorders after each reload.
class FinanceAutoWizard : public QWidget {
    Q_OBJECT
public:
    // Raw values 0 to 4; this program walks `account` and `cards` only.
    enum class Step { account, cards, source, wallet, bank };
    static std::optional<Step> stepFromRaw(int raw);
    static const QList<Step>& sequence();
    static constexpr int cardsLimit = 60;

    explicit FinanceAutoWizard(AppData& data, QWidget* parent = nullptr);

    Step step() const { return step_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }
    const QMap<QString, QString>& cards() const { return cards_; }
    void setCards(const QString& accountId, const QString& text);

    void prepare();
    QCoro::Task<> chooseAccount(std::optional<QString> accountId);
    QCoro::Task<> advance();
    void back();
    QCoro::Task<bool> saveCards();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    QWidget* stepMarks();
    QWidget* accountPage(bool online);
    QWidget* cardsPage(bool online);
    bool online() const;

    AppData& data_;
    Step step_ = Step::account;
    QMap<QString, QString> cards_;
    bool prepared_ = false;
    bool busy_ = false;
    std::optional<QString> failure_;
    QPushButton* cancel_;
    QPushButton* next_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
};
