#pragma once

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPushButton;

// Asks once for consent to the safety check of cloud answers. It sends
// nothing itself: `agree` records the consent and answers whether it did.
// While it runs the button is disabled; a refusal leaves the button for
// another try, a success shows that the consent is given.
class ModerationConsentCard : public QWidget {
    Q_OBJECT
public:
    using Agree = std::function<QCoro::Task<bool>()>;

    explicit ModerationConsentCard(Agree agree, QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    bool agreed() const { return agreed_; }
    // What the button does; a press while busy does nothing.
    QCoro::Task<> press();

private:
    void refresh();

    Agree agree_;
    bool busy_ = false;
    bool agreed_ = false;
    QPushButton* button_;
    QLabel* accepted_;
};
