#pragma once

#include "DozudOru/booking/pages/BookingClient.h"

#include "DozudOru/booking/pages/MyBookingsRules.h"
#include "api/schema/Schemas/BookingCancelReason.h"
#include "api/schema/Schemas/Meeting.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

class AppData;

// The bookings the user made through other people's links, upcoming or
// past, page by page, with the guest's actions on each. The screen's own
// load starts over when the tab or the calendar revision changes, and the
// answer of a load that was started over, or of another tab, is dropped.
class MyBookingsModel : public QObject {
    Q_OBJECT
public:
    using Booking = Components::Schemas::Booking;
    using Meeting = Components::Schemas::Meeting;

    // `data` may be none (no revisions followed or raised, no chat opened).
    MyBookingsModel(BookingClient client, AppData* data, QObject* parent = nullptr);

    bool history() const { return history_; }
    const QList<Booking>& items() const { return items_; }
    const std::optional<QString>& cursor() const { return cursor_; }
    bool loaded() const { return loaded_; }
    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    const std::optional<Booking>& cancelling() const { return cancelling_; }
    const std::optional<Booking>& moving() const { return moving_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& actionError() const { return actionError_; }
    const std::optional<QList<Meeting>>& slots() const { return slots_; }
    bool slotsFailed() const { return slotsFailed_; }
    bool moveFailed() const { return moveFailed_; }
    const std::optional<QString>& openBooking() const { return openBooking_; }

    // The service's base address, which meeting links are judged against.
    QUrl serviceBase() const;

    // The screen came on screen: its load starts.
    void start();
    void setHistory(bool history);
    void setOpenBooking(const std::optional<QString>& id);
    void setCancelling(const std::optional<Booking>& booking);
    void dismissError();
    // The move button: the sheet opens afresh for the booking.
    void openMove(const Booking& booking);
    void closeMove();

    // Never fails; a next page is refused while any load runs.
    QCoro::Task<> load(bool more);
    QCoro::Task<> answer(Booking booking, bool accept);
    QCoro::Task<> openChat(Booking booking);
    // Throws the service's error to the reminder menu.
    QCoro::Task<> remindBefore(QString bookingId, qint64 minutes);
    QCoro::Task<> remindInMessenger(QString bookingId, bool on);
    void replace(const Booking& updated);
    QCoro::Task<> cancel(Booking booking, Components::Schemas::BookingCancelReason reason);
    QCoro::Task<> loadSlots(Booking booking);
    QCoro::Task<> move(Booking booking, Meeting meeting);

    // The moment the past tab compares ends with; the system clock unless set.
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadPage(bool more, std::optional<quint64> screenRun);
    void restart();
    void calendarChanged();

    BookingClient client_;
    QPointer<AppData> data_;
    std::function<QDateTime()> now_;
    bool history_ = false;
    QList<Booking> items_;
    std::optional<QString> cursor_;
    bool loaded_ = false;
    bool loading_ = false;
    bool failed_ = false;
    std::optional<Booking> cancelling_;
    std::optional<Booking> moving_;
    bool busy_ = false;
    std::optional<QString> actionError_;
    std::optional<QList<Meeting>> slots_;
    bool slotsFailed_ = false;
    bool moveFailed_ = false;
    std::optional<QString> openBooking_;
    // The screen's own load: a new run drops the answer of the one before.
    quint64 screenRun_ = 0;
    bool started_ = false;
};
