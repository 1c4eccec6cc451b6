#pragma once

#include "api/schema/Schemas/Booking.h"

#include <QtWidgets/QWidget>

class QPainter;

// The round picture of a booker: their figure when they have a look (drawn
// as the chats draw people), else the first letter of the name, or a person
// symbol without one, on a pale blue disc.
class CalendarBookingAvatar : public QWidget {
    Q_OBJECT
public:
    CalendarBookingAvatar(Components::Schemas::Booking::PersonPayload person, int size, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {size_, size_}; }

    // The same picture drawn into `rect` by a painted view.
    static void paint(QPainter& painter, const QRectF& rect, const Components::Schemas::Booking::PersonPayload& person);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Components::Schemas::Booking::PersonPayload person_;
    int size_;
};
