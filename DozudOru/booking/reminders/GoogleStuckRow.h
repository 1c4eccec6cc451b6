#pragma once

#include "DozudOru/booking/pages/BookingClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPushButton;

// Cancelled meetings that are still in the user's Google Calendar because
// removing them failed. While the calendar is connected the row offers to
// remove them again; otherwise it asks to connect it again (the caller's
// screen holds that control). The caller owns the count: after a retry it
// reloads in `onDone` and passes the new status back with setStatus.
class GoogleStuckRow : public QWidget {
    Q_OBJECT
public:
    using Done = std::function<QCoro::Task<>()>;

    GoogleStuckRow(BookingClient client, qint64 stuck, bool connected, Done onDone, QWidget* parent = nullptr);

    void setStatus(qint64 stuck, bool connected);
    bool busy() const { return busy_; }

    // Asks the service to remove them again, then lets the caller reload,
    // whether the request went through or not.
    QCoro::Task<> retry();

private:
    void update();

    BookingClient client_;
    qint64 stuck_;
    bool connected_;
    Done onDone_;
    bool busy_ = false;
    QLabel* text_;
    QPushButton* retry_;
    QLabel* reconnect_;
};
