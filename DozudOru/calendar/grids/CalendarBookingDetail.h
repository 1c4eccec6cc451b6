#pragma once

#include "api/schema/Schemas/Booking.h"

#include <QtWidgets/QWidget>

class AppData;
class QLabel;
class QPushButton;

// The bookings of one marker of the week grid, one section each: who booked
// and when, for the host and the guest the booking's chats menu, and for
// meetings with a chat of their own a button that opens that chat and
// closes the sheet.
class CalendarBookingDetail : public QWidget {
    Q_OBJECT
public:
    CalendarBookingDetail(AppData& data, QList<Components::Schemas::Booking> bookings, QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    bool failed() const { return failed_; }

    // The meeting chat's thread in the service's answer, if it names one.
    static std::optional<QString> threadOf(const Components::Schemas::Booking& booking);
    static bool offersChat(const Components::Schemas::Booking& booking);
    // The booking's chats menu is for its host and its guest only.
    static bool offersChatMenu(const Components::Schemas::Booking& booking, const QString& userId);

private:
    QWidget* section(const Components::Schemas::Booking& booking);
    void openMeetingChat(const Components::Schemas::Booking& booking);
    void setBusy(bool busy);

    AppData& data_;
    QList<Components::Schemas::Booking> bookings_;
    bool busy_ = false;
    bool failed_ = false;
    QList<QPushButton*> chatButtons_;
    QLabel* failure_ = nullptr;
};
