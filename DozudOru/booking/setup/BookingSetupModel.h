#pragma once

#include "DozudOru/booking/setup/BookingSetupStep.h"
#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/BookingCancelReason.h"
#include "api/schema/Schemas/BookingMeetingMode.h"
#include "api/schema/Schemas/BookingPage.h"
#include "api/schema/Schemas/BookingPreviewMeeting.h"
#include "api/schema/Schemas/BookingSettings.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

class AppData;
class Session;

// Everything the host's booking setup sheet of one item holds and does:
// its page, preview, upcoming bookings and history, the step shown, the
// drafts, and every action, each reporting its outcome in the one-line
// notice. Actions set `busy` while they run; reloads never report a failure
// and keep what is shown. Every change is announced by changed(), except the
// drafts being typed.
class BookingSetupModel : public QObject {
    Q_OBJECT
public:
    using Step = BookingSetupStep;
    using Page = Components::Schemas::BookingPage;
    using Booking = Components::Schemas::Booking;
    using PreviewMeeting = Components::Schemas::BookingPreviewMeeting;
    using Change = std::function<void(Components::Schemas::BookingSettings&)>;

    // Longest note for booked guests, in characters.
    static constexpr qsizetype guestNoteLimit = 600;
    static constexpr qint64 pageLimit = 30;

    // `data` may be none: no revisions are then raised or followed.
    BookingSetupModel(Session& session, AppData* data, QString itemId, Page page, Step step,
                      QObject* parent = nullptr);

    // ---- State ----
    const QString& itemId() const { return itemId_; }
    const Page& page() const { return page_; }
    Step step() const { return step_; }
    void setStep(Step step);
    const QList<PreviewMeeting>& preview() const { return preview_; }
    const std::optional<QString>& day() const { return day_; }
    void setDay(const QString& day);
    const std::optional<QDateTime>& selected() const { return selected_; }
    void setSelected(const std::optional<QDateTime>& start);
    const std::optional<QString>& movingId() const { return movingId_; }
    // Opens the time picker for a booking; empties the picked time.
    void startMoving(const QString& bookingId);
    const std::optional<QDateTime>& moveTo() const { return moveTo_; }
    void setMoveTo(const QDateTime& start);
    const QList<Booking>& bookings() const { return bookings_; }
    const std::optional<Booking>& cancelling() const { return cancelling_; }
    void setCancelling(const std::optional<Booking>& booking);
    const std::optional<Booking>& blocking() const { return blocking_; }
    void setBlocking(const std::optional<Booking>& booking);
    bool more() const { return more_; }
    void setMore(bool more);
    bool reissue() const { return reissue_; }
    void setReissue(bool reissue);
    const std::optional<QString>& fresh() const { return fresh_; }
    bool callsOn() const { return callsOn_; }
    const std::optional<QString>& notice() const { return notice_; }
    bool busy() const { return busy_; }
    const QString& linkDraft() const { return linkDraft_; }
    void setLinkDraft(const QString& text) { linkDraft_ = text; }
    const std::optional<QString>& guestDraft() const { return guestDraft_; }
    // Keeps the first guestNoteLimit characters.
    void setGuestDraft(const QString& text);
    const QList<Booking>& history() const { return history_; }
    const std::optional<QString>& historyCursor() const { return historyCursor_; }
    bool historyFailed() const { return historyFailed_; }
    bool historyLoading() const { return historyLoading_; }

    // The zone every time of the sheet is told in.
    QTimeZone zone() const;
    // The link shown: the one issued in this sheet, else the page's.
    std::optional<QString> displayedLink() const;
    // The trimmed link draft differs from the saved link (its Save button).
    bool linkChanged() const;
    // The shown note, trimmed, differs from the saved note (its Save button).
    bool guestNoteChanged() const;
    // The guest note the field shows: the draft, else the saved note.
    QString shownGuestNote() const;
    // The free future times a booking starting at `current` may move to,
    // day by day.
    QList<PreviewMeeting> moveCandidates(const QDateTime& current) const;

    // ---- Loading ----
    QCoro::Task<> load();
    QCoro::Task<> loadHistory(bool more);

    // ---- Actions ----
    // True when the service took the settings.
    QCoro::Task<bool> save(Change change);
    QCoro::Task<> openLink();
    QCoro::Task<> closeLink();
    QCoro::Task<> cancel(Booking booking, Components::Schemas::BookingCancelReason reason);
    // Blocks the booker of what `blocking` holds, clearing it.
    void confirmBlock();
    QCoro::Task<> block(Booking booking);
    QCoro::Task<> clickMeeting(PreviewMeeting meeting);
    QCoro::Task<> propose(QString bookingId, QDateTime start);
    QCoro::Task<> answerProposal(Booking booking, bool accept);
    QCoro::Task<> openMeetingChat(Booking booking);
    QCoro::Task<> connectGoogle();
    QCoro::Task<> disconnectGoogle();
    QCoro::Task<> saveLink();
    QCoro::Task<> saveGuestNote();
    void copyLink();
    // The shown link as an address to hand on; none when it does not parse
    // as one.
    std::optional<QUrl> shareableLink() const;
    // The address the share sheet offers while it is open.
    const std::optional<QUrl>& sharing() const { return sharing_; }
    void share();
    void stopSharing();
    // The meeting's address in the browser; https only.
    void join(const Booking& booking);

    // What the sheet's chat menus open their chats through; none without a
    // session or the application state.
    Session* session() const;
    AppData* data() const;
    // Asks the sheet to close, before a chat opens.
    void requestDismiss() { Q_EMIT dismissRequested(); }

    // ---- For tests and the application ----
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
    // Opens an outside address; the default hands https addresses to the desktop.
    void setUrlOpener(std::function<void(const QUrl&)> open) { open_ = std::move(open); }

Q_SIGNALS:
    void changed();
    // The sheet should close (a chat is being opened).
    void dismissRequested();

private:
    void followApplication();
    void setBusy(bool busy);
    void setNotice(const QString& text);
    void touch() { Q_EMIT changed(); }
    QDateTime now() const { return now_(); }

    QPointer<Session> session_;
    std::optional<QUrl> sharing_;
    QPointer<AppData> data_;
    QString itemId_;
    Page page_;
    Step step_;
    QList<PreviewMeeting> preview_;
    std::optional<QString> day_;
    std::optional<QDateTime> selected_;
    std::optional<QString> movingId_;
    std::optional<QDateTime> moveTo_;
    QList<Booking> bookings_;
    std::optional<Booking> cancelling_;
    std::optional<Booking> blocking_;
    bool more_ = false;
    bool reissue_ = false;
    std::optional<QString> fresh_;
    bool callsOn_ = false;
    std::optional<QString> notice_;
    bool busy_ = false;
    QString linkDraft_;
    std::optional<QString> guestDraft_;
    QList<Booking> history_;
    std::optional<QString> historyCursor_;
    bool historyFailed_ = false;
    bool historyLoading_ = false;
    std::function<QDateTime()> now_;
    std::function<void(const QUrl&)> open_;
};
