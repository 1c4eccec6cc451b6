#pragma once

#include "DozudOru/booking/pages/BookingClient.h"

#include "DozudOru/booking/pages/PublicBookingRules.h"
#include "api/schema/Schemas/BookingCancelReason.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class AppData;

// The page a guest sees for a host's booking link: the page as last loaded,
// the guest's pick, move and outcome line, and every action on the guest's
// bookings. Loads never reset anything and may overlap (the last answer
// wins); an action shows its outcome before it awaits its reload.
class PublicBookingModel : public QObject {
    Q_OBJECT
public:
    using Booking = Components::Schemas::Booking;
    using Meeting = Components::Schemas::Meeting;
    using Page = Components::Schemas::PublicBookingPage;

    // `data` may be none (no revisions raised, no chat opened).
    PublicBookingModel(BookingClient client, AppData* data, QString token, QObject* parent = nullptr);

    const QString& token() const { return token_; }
    const std::optional<Page>& page() const { return page_; }
    bool gone() const { return gone_; }
    const std::optional<QString>& day() const { return day_; }
    const std::optional<QDateTime>& picked() const { return picked_; }
    bool local() const { return local_; }
    const std::optional<QString>& moving() const { return moving_; }
    const std::optional<Booking>& cancelling() const { return cancelling_; }
    const std::optional<QString>& result() const { return result_; }
    bool failed() const { return failed_; }
    bool busy() const { return busy_; }

    std::optional<QTimeZone> hostZone() const { return PublicBookingRules::hostZone(page_); }
    QTimeZone displayZone() const { return PublicBookingRules::displayZone(page_, local_); }
    PublicBookingRules::MoveTarget moveTarget() const;
    bool canBook() const;
    QList<BookingFormat::DayRecords<Meeting>> dayGroups() const;
    int selectedDay() const;
    std::optional<Meeting> chosenMeeting() const;

    // Controls that change only the page's own state.
    void chooseDay(const QString& key);
    void pick(const QDateTime& start);
    void toggleZone();
    void startMove(const QString& bookingId);
    void setCancelling(const std::optional<Booking>& booking);

    QCoro::Task<> load();
    QCoro::Task<> connectGoogle();
    // Books the chosen meeting, or moves the move target to it.
    QCoro::Task<> book();
    QCoro::Task<> answer(Booking booking, bool accept);
    QCoro::Task<> openMeeting(Booking booking);
    QCoro::Task<> cancel(Booking booking, Components::Schemas::BookingCancelReason reason);
    // Throws the service's error to the reminder menu.
    QCoro::Task<> remindBefore(QString bookingId, qint64 minutes);
    QCoro::Task<> remindInMessenger(QString bookingId, bool on);

Q_SIGNALS:
    void changed();
    // The page is to close (the meeting's chat opens instead).
    void dismissRequested();

private:
    void setResult(const QString& text, bool failed);
    void calendarChanged();
    void watchApplication();

    BookingClient client_;
    QPointer<AppData> data_;
    QString token_;
    std::optional<Page> page_;
    bool gone_ = false;
    std::optional<QString> day_;
    std::optional<QDateTime> picked_;
    bool local_ = false;
    std::optional<QString> moving_;
    std::optional<Booking> cancelling_;
    std::optional<QString> result_;
    bool failed_ = false;
    bool busy_ = false;
    bool googleFailedSeen_ = false;
};
