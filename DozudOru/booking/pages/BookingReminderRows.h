#pragma once

#include "DozudOru/booking/pages/BookingClient.h"

#include "api/schema/Schemas/Booking.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>

class BookingReminderTime;
class TelegramRemindRow;
class QWidget;

// The reminder rows of a screen's booking cards, kept across the screen's
// rebuilds: they hold their own state (a save running, the messenger link
// as read, a link being waited for), which a fresh row would lose.
class BookingReminderRows {
public:
    using Save = std::function<QCoro::Task<>(QString bookingId, qint64 minutes)>;
    using Change = std::function<QCoro::Task<>(QString bookingId, bool on)>;

    BookingReminderRows(QWidget& owner, BookingClient client, Save save, Change change);

    // Before a rebuild: the rows of listed bookings come back to the owner,
    // the others go.
    void keep(const QSet<QString>& listed);
    BookingReminderTime* time(const Components::Schemas::Booking& booking);
    TelegramRemindRow* messenger(const Components::Schemas::Booking& booking);

private:
    QWidget& owner_;
    BookingClient client_;
    Save save_;
    Change change_;
    QHash<QString, QPointer<BookingReminderTime>> times_;
    QHash<QString, QPointer<TelegramRemindRow>> messengers_;
};
