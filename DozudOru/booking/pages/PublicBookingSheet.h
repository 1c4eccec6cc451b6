#pragma once

#include "DozudOru/booking/pages/BookingClient.h"

#include "DozudOru/booking/pages/BookingReminderRows.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>

class AppData;
class GoogleStuckRow;
class PublicBookingModel;
class QLabel;
class QMessageBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Components::Schemas {
struct Booking;
}

// The page a guest sees for a host's booking link: the header, the guest's
// bookings on the page with their actions, the Google Calendar offer, the
// free times by day and the bar that books or moves the picked time.
class PublicBookingSheet : public Screen {
    Q_OBJECT
public:
    // `onMine` shows the user's own bookings (the presenter closes the page
    // first); `dismiss` closes the page.
    PublicBookingSheet(BookingClient client, AppData* data, QString token, std::function<void()> onMine,
                       std::function<void()> dismiss, QWidget* parent = nullptr);

    PublicBookingModel& model() const { return *model_; }

private:
    void rebuild();
    void keepRows();
    void addHeader();
    void addBookingCard(const Components::Schemas::Booking& booking);
    void addProposal(const Components::Schemas::Booking& booking, QVBoxLayout* column);
    void addGoogleSection();
    void addNotice();
    void addFreeTimes();
    void updateBar();
    void showCancel();

    BookingClient client_;
    PublicBookingModel* model_;
    std::function<void()> onMine_;
    std::function<void()> dismiss_;
    QScrollArea* scroll_;
    QVBoxLayout* list_;
    QWidget* bar_;
    QLabel* barRange_;
    QPushButton* submit_;
    BookingReminderRows reminders_;
    QPointer<GoogleStuckRow> stuckRow_;
    QPointer<QMessageBox> cancelDialog_;
};
