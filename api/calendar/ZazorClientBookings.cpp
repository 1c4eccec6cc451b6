/*
 * Sends the booking requests: a host's settings, link and lists under an item, the calls on a
 * public link under its token, and the steps of a single booking under its id. Small helpers build
 * these three path roots and the paging query, and the methods add a segment, a body or a query to
 * them. bookingMoveOptions is the one method that awaits its request, to unwrap the list inside
 * the answer; the others hand makeRequest's task straight on.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/AnswerBookingProposalBody.h"
#include "api/schema/Schemas/BlockBookerResult.h"
#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/BookingLink.h"
#include "api/schema/Schemas/BookingMoveOptions.h"
#include "api/schema/Schemas/BookingPage.h"
#include "api/schema/Schemas/BookingPreview.h"
#include "api/schema/Schemas/BookingSettings.h"
#include "api/schema/Schemas/CancelBookingBody.h"
#include "api/schema/Schemas/CreateBookingBody.h"
#include "api/schema/Schemas/ItemBookingList.h"
#include "api/schema/Schemas/MoveBookingBody.h"
#include "api/schema/Schemas/MyBookingList.h"
#include "api/schema/Schemas/ProposeBookingTimeBody.h"
#include "api/schema/Schemas/PublicBookingPage.h"
#include "api/schema/Schemas/RemindBookingBody.h"
#include "api/schema/Schemas/SkipBookingMeetingBody.h"

using namespace Components::Schemas;

namespace zazor_client_bookings {

// Needs the bookings:: prefix inside ZazorClient: unqualified, the name finds the member
// itemBooking(), which returns a task and not a path.
ZazorClient::Path itemBooking(const QString& itemId)
{
    return ZazorClient::Path("api/v1/items") / itemId / "booking";
}

ZazorClient::Path booking(const QString& id)
{
    return ZazorClient::Path("api/v1/bookings") / id;
}

// Token t1 gives api/v1/book/t1; a GET there reads the public page and a POST makes a booking.
ZazorClient::Path publicLink(const QString& token)
{
    return ZazorClient::Path("api/v1/book") / token;
}

// One page of a booking list.
ZazorClient::Query page(const std::optional<QString>& cursor, qint64 limit, bool past)
{
    // The period goes out for both values of past: limit 20 with past true gives limit=20 and
    // period=past.
    ZazorClient::Query query{{"limit", QString::number(limit)},
                             {"period", past ? QStringLiteral("past") : QStringLiteral("upcoming")}};
    // Only an absent cursor leaves the key out; an empty string held by the optional is still
    // sent.
    if (cursor)
        query.insert("cursor", *cursor);
    return query;
}

}  // namespace zazor_client_bookings

namespace bookings = zazor_client_bookings;

// ---- The host's side of an item ------------------------------------------------

QCoro::Task<BookingPage> ZazorClient::itemBooking(QString itemId) const
{
    return makeRequest<BookingPage>("GET", bookings::itemBooking(itemId));
}

// The answer has the type that itemBooking() reads, so a caller can handle a save and a load the
// same way.
QCoro::Task<BookingPage> ZazorClient::saveBookingSettings(QString itemId, BookingSettings settings) const
{
    return makeRequest<BookingPage>("PUT", bookings::itemBooking(itemId), settings);
}

QCoro::Task<BookingLink> ZazorClient::openBookingLink(QString itemId) const
{
    return makeRequest<BookingLink>("POST", bookings::itemBooking(itemId) / "link");
}

// Closing answers with the host's BookingPage, while opening on the same path answers with a
// BookingLink.
QCoro::Task<BookingPage> ZazorClient::closeBookingLink(QString itemId) const
{
    return makeRequest<BookingPage>("DELETE", bookings::itemBooking(itemId) / "link");
}

QCoro::Task<ItemBookingList> ZazorClient::itemBookings(QString itemId, std::optional<QString> cursor, qint64 limit,
                                                       bool past) const
{
    // The list lies at items/<id>/bookings, beside the items/<id>/booking of the settings and not
    // below it, so the helper cannot build this path.
    return makeRequest<ItemBookingList>("GET", Path("api/v1/items") / itemId / "bookings", {},
                                        bookings::page(cursor, limit, past));
}

QCoro::Task<BookingPreview> ZazorClient::bookingPreview(QString itemId, QDateTime from, QDateTime to) const
{
    // Query values are text, so the dates are encoded here; methods that send a date in a body
    // pass the QDateTime to the body type.
    const Query query{{"from", encodeDate(from)}, {"to", encodeDate(to)}};
    return makeRequest<BookingPreview>("GET", bookings::itemBooking(itemId) / "preview", {}, query);
}

// One PUT serves both directions: the flag travels beside start, so undoing a skip is the same
// call with false.
QCoro::Task<BookingPage> ZazorClient::skipBookingMeeting(QString itemId, QDateTime start, bool skip) const
{
    return makeRequest<BookingPage>("PUT", bookings::itemBooking(itemId) / "skips",
                                    SkipBookingMeetingBody{start, skip});
}

// ---- A public link and the user's own bookings ----------------------------------

QCoro::Task<PublicBookingPage> ZazorClient::publicBooking(QString token, bool signedIn) const
{
    // The fifth argument passes signedIn on to makeRequest; the other calls in this group of
    // methods leave it at its default. The two empty braces hold the places of body and query.
    return makeRequest<PublicBookingPage>("GET", bookings::publicLink(token), {}, {}, signedIn);
}

QCoro::Task<Booking> ZazorClient::createBooking(QString token, QDateTime start) const
{
    return makeRequest<Booking>("POST", bookings::publicLink(token), CreateBookingBody{start});
}

// Shares page() with itemBookings(), so both lists are paged by the same keys.
QCoro::Task<MyBookingList> ZazorClient::myBookings(std::optional<QString> cursor, qint64 limit, bool past) const
{
    return makeRequest<MyBookingList>("GET", "api/v1/me/bookings", {}, bookings::page(cursor, limit, past));
}

// ---- One booking ------------------------------------------------------------------

QCoro::Task<QList<Meeting>> ZazorClient::bookingMoveOptions(QString id) const
{
    // Awaited because the caller gets the meetings alone; a failed request throws here and reaches
    // whoever awaits this task.
    const BookingMoveOptions options =
        co_await makeRequest<BookingMoveOptions>("GET", bookings::booking(id) / "move-options");
    co_return options.meetings;
}

QCoro::Task<Booking> ZazorClient::moveBooking(QString id, QDateTime start) const
{
    return makeRequest<Booking>("POST", bookings::booking(id) / "move", MoveBookingBody{start});
}

QCoro::Task<Booking> ZazorClient::remindBooking(QString id, std::optional<bool> telegram,
                                                std::optional<qint64> minutes) const
{
    // Both optionals are passed on as they come, absent ones too; writing them as JSON is left to
    // the body type.
    return makeRequest<Booking>("POST", bookings::booking(id) / "remind", RemindBookingBody{telegram, minutes});
}

QCoro::Task<Booking> ZazorClient::cancelBooking(QString id, BookingCancelReason reason) const
{
    return makeRequest<Booking>("POST", bookings::booking(id) / "cancel", CancelBookingBody{reason});
}

// The person to block is named only through the booking: no user id is sent.
QCoro::Task<BlockBookerResult> ZazorClient::blockBooker(QString bookingId) const
{
    return makeRequest<BlockBookerResult>("POST", bookings::booking(bookingId) / "block");
}

QCoro::Task<Booking> ZazorClient::proposeBookingTime(QString id, QDateTime start) const
{
    return makeRequest<Booking>("POST", bookings::booking(id) / "propose", ProposeBookingTimeBody{start});
}

// The start goes along with a refusal as well as with an acceptance.
QCoro::Task<Booking> ZazorClient::answerBookingProposal(QString id, bool accept, QDateTime start) const
{
    return makeRequest<Booking>("POST", bookings::booking(id) / "proposal", AnswerBookingProposalBody{accept, start});
}

QCoro::Task<Booking> ZazorClient::openBookingMeeting(QString id) const
{
    return makeRequest<Booking>("POST", bookings::booking(id) / "meeting");
}
