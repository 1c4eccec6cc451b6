/*
 * Decides, from plain values and without state, what the guest may do and which words describe it.
 * The move target comes first: it says whether a picked time replaces a booking, and canBook()
 * builds on it. Zones are resolved in two steps, the host's zone and then the one to show, and the
 * text functions take the result as a parameter. Absent optional fields lead to a defined answer
 * throughout, so callers can pass a page or booking as it was received.
 */
#include "DozudOru/booking/pages/PublicBookingRules.h"

#include "DozudOru/booking/pages/BookingLinks.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"

using Components::Schemas::BookingMeeting;
using Status = Components::Schemas::BookingMeeting::StatusPayload;

namespace PublicBookingRules {

MoveTarget moveTarget(const std::optional<QString>& moving, const std::optional<qint64>& perPersonLimit,
                      const QList<Booking>& mine)
{
    if (moving)
        return {moving, false};
    // With a limit of 3, two bookings fall through to an empty target and a third makes
    // limitReached true. A limit of 0 is reached with no bookings at all.
    if (perPersonLimit && mine.size() >= *perPersonLimit) {
        // With a limit of 1 and one booking held, the target is that booking's id and limitReached
        // stays false, so the times remain open for moving it.
        if (*perPersonLimit == 1 && !mine.isEmpty())
            return {mine.first().id, false};
        return {std::nullopt, true};
    }
    return {};
}

MoveTarget moveTarget(const std::optional<QString>& moving, const PublicBookingPage& page)
{
    // No list of own bookings counts as an empty one.
    return moveTarget(moving, page.perPersonLimit, page.mine.value_or(QList<Booking>()));
}

std::optional<QTimeZone> hostZone(const std::optional<PublicBookingPage>& page)
{
    if (!page || !page->timeZone)
        return std::nullopt;
    // An unknown zone name yields an invalid QTimeZone, which must not be used for converting
    // times; callers get none instead and fall back to the device's zone.
    const QTimeZone zone(page->timeZone->toUtf8());
    if (!zone.isValid())
        return std::nullopt;
    return zone;
}

QTimeZone displayZone(const std::optional<PublicBookingPage>& page, bool local)
{
    const std::optional<QTimeZone> host = hostZone(page);
    return local || !host ? QTimeZone::systemTimeZone() : *host;
}

QString factsLine(const PublicBookingPage& page)
{
    QStringList parts;
    if (page.meetingMinutes)
        parts.append(L10n::Booking::Page::minutes(*page.meetingMinutes));
    if (page.meetingMode)
        parts.append(L10n::string(QStringLiteral("booking.page.mode.") + Components::Schemas::toRaw(*page.meetingMode)));
    // A separator appears only between two parts; one part stands bare, and none gives an empty
    // string.
    return parts.join(QStringLiteral(" · "));
}

QString meetingLine(const Booking& booking, const std::optional<BookingMeetingMode>& pageMode)
{
    namespace Meeting = L10n::Booking::Page::Meeting;
    const QString none = L10n::string(QStringLiteral("booking.page.meeting.none"));
    if (!booking.meeting && !pageMode)
        return none;
    // The dereference of pageMode holds because the return above took the case where both are
    // absent.
    const BookingMeetingMode mode = booking.meeting ? booking.meeting->mode : *pageMode;
    // Without a meeting there is no status: it reads as not ready.
    const Status* status = booking.meeting ? &booking.meeting->status : nullptr;
    // False for any status when there is no meeting. So a booking without one reads as pending for
    // googleMeet and as linkMissing for link, while zazor gives its normal line.
    const auto is = [status](Status wanted) { return status && *status == wanted; };
    switch (mode) {
    case BookingMeetingMode::none: return none;
    case BookingMeetingMode::googleMeet:
        if (is(Status::ready))
            return Meeting::googleReady();
        return is(Status::failed) ? Meeting::googleFailed() : Meeting::googlePending();
    case BookingMeetingMode::zazor: return is(Status::unavailable) ? Meeting::zazorOff() : Meeting::zazor();
    case BookingMeetingMode::link: return is(Status::ready) ? Meeting::linkReady() : Meeting::linkMissing();
    }
    // Reached only by a mode value outside the cases above.
    return none;
}

std::optional<QUrl> joinAddress(const Booking& booking)
{
    if (!booking.meeting || booking.meeting->status != Status::ready || !booking.meeting->url)
        return std::nullopt;
    // Strict parsing turns a malformed address into an invalid URL instead of repairing it, and
    // mayOpen() then decides with the meeting kind and no service base.
    const QUrl url(*booking.meeting->url, QUrl::StrictMode);
    if (!BookingLinks::mayOpen(url, QUrl(), BookingLinks::Kind::meeting))
        return std::nullopt;
    return url;
}

bool showsMeetingChat(const Booking& booking)
{
    // An absent or false flag is not final: a zazor meeting that is ready shows the chat too.
    if (booking.chatAvailable.value_or(false))
        return true;
    return booking.meeting && booking.meeting->mode == BookingMeetingMode::zazor
           && booking.meeting->status == Status::ready;
}

std::optional<QString> meetingThread(const Booking& booking)
{
    // The booking's own thread takes precedence over the one on its meeting.
    if (booking.chatThreadId)
        return booking.chatThreadId;
    if (booking.meeting && booking.meeting->threadId)
        return booking.meeting->threadId;
    return std::nullopt;
}

bool hasHostProposal(const Booking& booking)
{
    return booking.proposal && booking.proposal->by == Booking::ProposalPayload::ByPayload::host;
}

bool canBook(const PublicBookingPage& page, const MoveTarget& target)
{
    // A guest at the limit can still move a booking, since moveTarget() leaves limitReached false
    // once a move has started.
    return !page.blocked && !page.viewerIsHost && !target.limitReached;
}

bool isFull(const Meeting& meeting)
{
    // The guest's own time is not full even with 0 places free, so it is not faded like a time
    // others have taken.
    return meeting.free == 0 && !meeting.mine;
}

std::optional<Meeting> chosenMeeting(const QList<Meeting>& meetings, const std::optional<QDateTime>& picked)
{
    if (!picked)
        return std::nullopt;
    for (const Meeting& meeting : meetings) {
        // QDateTime compares instants, so a pick matches whatever zone either value is held in.
        if (meeting.start == *picked && !meeting.mine && meeting.free > 0)
            return meeting;
    }
    return std::nullopt;
}

int selectedDay(const QList<BookingFormat::DayRecords<Meeting>>& groups, const std::optional<QString>& day,
                const std::optional<QDateTime>& picked)
{
    if (groups.isEmpty())
        return -1;
    // The chosen day outranks the pick, so the guest can look through other days while a picked
    // time stands. A key that no group has any more, say after a zone switch, falls through to the
    // pick and then to the first day.
    for (int i = 0; day && i < groups.size(); ++i) {
        if (groups[i].day == *day)
            return i;
    }
    for (int i = 0; picked && i < groups.size(); ++i) {
        for (const Meeting& meeting : groups[i].items) {
            if (meeting.start == *picked)
                return i;
        }
    }
    return 0;
}

QString whenText(const QDateTime& start, const QTimeZone& zone)
{
    // The comma is the page's own, whatever the locale puts between a date
    // and a time.
    return BookingFormat::dayText(start, zone) + QStringLiteral(", ") + BookingFormat::timeText(start, zone);
}

QString rangeText(const QDateTime& start, const QDateTime& end, const QTimeZone& zone)
{
    // Only the start's day is written; the end adds a bare time.
    return BookingFormat::dayText(start, zone) + QStringLiteral(" · ") + BookingFormat::timeText(start, zone)
           + QStringLiteral("–") + BookingFormat::timeText(end, zone);
}

}  // namespace PublicBookingRules
