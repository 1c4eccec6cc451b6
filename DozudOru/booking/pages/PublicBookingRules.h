#pragma once

#include "DozudOru/booking/setup/BookingFormat.h"
#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/BookingCancelReason.h"
#include "api/schema/Schemas/BookingMeetingMode.h"
#include "api/schema/Schemas/Meeting.h"
#include "api/schema/Schemas/PublicBookingPage.h"

#include <QtCore/QTimeZone>
#include <QtCore/QUrl>

#include <optional>

// The decisions of the public booking page and of the guest's booking
// cards, apart from any widget.
namespace PublicBookingRules {

using Components::Schemas::Booking;
using Components::Schemas::BookingMeetingMode;
using Components::Schemas::Meeting;
using Components::Schemas::PublicBookingPage;

// Which booking a picked time moves instead of booking anew, and whether
// the guest holds as many bookings as the page allows.
struct MoveTarget {
    std::optional<QString> replaced;
    bool limitReached = false;
    bool operator==(const MoveTarget&) const = default;
};

// A move the guest started wins; else a page that allows one booking,
// which the guest holds, moves that one; a page that allows more, all
// held, takes no more.
MoveTarget moveTarget(const std::optional<QString>& moving, const std::optional<qint64>& perPersonLimit,
                      const QList<Booking>& mine);
MoveTarget moveTarget(const std::optional<QString>& moving, const PublicBookingPage& page);

// The host's zone: none without a page zone or for an unknown name.
std::optional<QTimeZone> hostZone(const std::optional<PublicBookingPage>& page);
// The zone the page shows times in.
QTimeZone displayZone(const std::optional<PublicBookingPage>& page, bool local);

// "30 min · Google Meet": the present parts, or nothing.
QString factsLine(const PublicBookingPage& page);
// The booking's meeting as one line; without a meeting the page's mode
// stands in, without both the text of "no online call".
QString meetingLine(const Booking& booking, const std::optional<BookingMeetingMode>& pageMode);

// The meeting's address when it is ready and the address is a valid web
// address with a host (BookingLinks' meeting links): what Join opens.
std::optional<QUrl> joinAddress(const Booking& booking);
// A chat of its own, or a call in the program that is ready.
bool showsMeetingChat(const Booking& booking);
// The chat thread named by an opened meeting.
std::optional<QString> meetingThread(const Booking& booking);
// The host suggested another time (a suggestion of the guest's own is not
// shown to the guest).
bool hasHostProposal(const Booking& booking);

bool canBook(const PublicBookingPage& page, const MoveTarget& target);
bool isFull(const Meeting& meeting);
// The picked meeting that can be booked: still listed, not the guest's,
// with a free place.
std::optional<Meeting> chosenMeeting(const QList<Meeting>& meetings, const std::optional<QDateTime>& picked);
// The index of the selected day group: the chosen key, else the picked
// time's day, else the first; -1 without groups.
int selectedDay(const QList<BookingFormat::DayRecords<Meeting>>& groups, const std::optional<QString>& day,
                const std::optional<QDateTime>& picked);

// "Tue 14, 14:30".
QString whenText(const QDateTime& start, const QTimeZone& zone);
// "Tue 14 · 14:30–15:00".
QString rangeText(const QDateTime& start, const QDateTime& end, const QTimeZone& zone);

}  // namespace PublicBookingRules
