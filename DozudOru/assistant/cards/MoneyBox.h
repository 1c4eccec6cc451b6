#pragma once

#include <QtWidgets/QFrame>

class QLineEdit;
class ResultCardsModel;

// What a draft's money will record: plan or actual, the amount, a new
// category or object, the budget it falls into and, when the assistant
// caught no amount, a field for one. Drawn in the finance module's colours.
class MoneyBox : public QFrame {
    Q_OBJECT
public:
    MoneyBox(ResultCardsModel& model, int draft, QWidget* parent = nullptr);

    QLineEdit* amountField() const { return amount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* amount_ = nullptr;
};
