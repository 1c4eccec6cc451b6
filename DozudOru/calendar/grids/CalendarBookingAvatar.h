#pragma once

#include "api/schema/Schemas/Booking.h"

#include <QtWidgets/QWidget>

class QPainter;

// The round picture of a booker: their figure when they have a look (the
// pixel portrait while the pixel world is on), else the first letter of the
// name, or a person symbol without one, on a pale blue disc.
class CalendarBookingAvatar : public QWidget {
    Q_OBJECT
public:
    CalendarBookingAvatar(Components::Schemas::Booking::PersonPayload person, int size, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {size_, size_}; }

    // The same picture drawn into `rect` by a painted view; `pixel`: the
    // pixel world is on.
    static void paint(QPainter& painter, const QRectF& rect, const Components::Schemas::Booking::PersonPayload& person,
                      bool pixel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Components::Schemas::Booking::PersonPayload person_;
    int size_;
    bool pixel_;
};
