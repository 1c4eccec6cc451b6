#pragma once

#include "DozudOru/booking/pages/BookingClient.h"

#include "DozudOru/booking/pages/BookingReminderRows.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

class AppData;
class MyBookingsModel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;
class SheetHost;

namespace Components::Schemas {
struct Booking;
}

// "My bookings": what the user booked through other people's links, in an
// upcoming and a past tab, grouped by day, one card per booking with the
// guest's actions and a manage section of which one is open at a time.
class MyBookingsView : public Screen {
    Q_OBJECT
public:
    MyBookingsView(BookingClient client, AppData* data, QWidget* parent = nullptr);

    MyBookingsModel& model() const { return *model_; }

private:
    void rebuild();
    void addStateLines();
    QWidget* card(const Components::Schemas::Booking& booking);
    QWidget* actions(const Components::Schemas::Booking& booking);
    QWidget* manage(const Components::Schemas::Booking& booking);
    void showError();
    void showCancel();

    BookingClient client_;
    QPointer<AppData> data_;
    MyBookingsModel* model_;
    BookingReminderRows reminders_;
    QPushButton* upcoming_;
    QPushButton* past_;
    QVBoxLayout* list_;
    SheetHost* moveHost_;
    QPointer<QMessageBox> alert_;
    QPointer<QMessageBox> cancelDialog_;
};
