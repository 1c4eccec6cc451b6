#pragma once

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>

class ZazorButton;

// The sheet that tells which notifications the application sends (the
// morning summary, due dates, family events), promises that task texts
// stay on the user's devices, and asks to turn notifications on or to put
// the decision off. Both decisions are the presenter's actions; after
// either one the sheet closes. Closed any other way, neither runs.
class NotificationPermissionSheet : public QWidget {
    Q_OBJECT
public:
    using Enable = std::function<QCoro::Task<>()>;

    NotificationPermissionSheet(Enable onEnable, std::function<void()> onLater, QWidget* parent = nullptr);

    // Closes the sheet; the sheet host's by default.
    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }

    ZazorButton* enableButton() const { return enable_; }
    ZazorButton* laterButton() const { return later_; }

private:
    QWidget* buildCard();
    QCoro::Task<> enable();
    void dismiss();

    Enable onEnable_;
    std::function<void()> onLater_;
    std::function<void()> dismiss_;
    ZazorButton* enable_ = nullptr;
    ZazorButton* later_ = nullptr;
};
