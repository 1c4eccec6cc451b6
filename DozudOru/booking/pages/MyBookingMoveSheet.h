#pragma once

#include <QtWidgets/QWidget>

class MyBookingsModel;
class QVBoxLayout;

// The sheet that moves one of the user's bookings: the times the service
// offers for it, each a button that moves the booking at once. The old
// booking stays until the new time is confirmed.
class MyBookingMoveSheet : public QWidget {
    Q_OBJECT
public:
    explicit MyBookingMoveSheet(MyBookingsModel& model, QWidget* parent = nullptr);

private:
    void rebuild();

    MyBookingsModel& model_;
    QVBoxLayout* list_;
};
