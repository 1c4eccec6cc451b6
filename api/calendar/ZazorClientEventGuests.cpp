/*
 * Sends the requests about an event's guests, invites and chats, and about an item's steps. Calls
 * on a known event go by item id, calls of someone holding an invite go by its token, and item()
 * and invite() build these two roots. Revoking, answering, reminding and removing each answer with
 * a whole EventGuestsPage, so the caller needs no second read. The two chat methods await their
 * request to take out the thread id; the others hand on makeRequest's task.
 */
#include "api/client/ZazorClient.h"

#include "api/calendar/EventGuestsPage.h"
#include "api/client/AnswerMember.h"
#include "api/client/Json.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/AcceptEventInviteResult.h"
#include "api/schema/Schemas/AnswerEventBody.h"
#include "api/schema/Schemas/EventInvite.h"
#include "api/schema/Schemas/EventInvitePreview.h"
#include "api/schema/Schemas/ItemTalkBody.h"
#include "api/schema/Schemas/RemindEventBody.h"
#include "api/schema/Schemas/TakeStepBody.h"

using namespace Components::Schemas;

namespace zazor_client_event_guests {

// The two chat operations keep only the thread of their answer.
using Thread = AnswerMember<"threadId", QString>;

ZazorClient::Path item(const QString& itemId)
{
    return ZazorClient::Path("api/v1/items") / itemId;
}

ZazorClient::Path invite(const QString& token)
{
    return ZazorClient::Path("api/v1/event-invites") / token;
}

}  // namespace zazor_client_event_guests

namespace guests = zazor_client_event_guests;

QCoro::Task<EventGuestsPage> ZazorClient::eventGuests(QString itemId) const
{
    return makeRequest<EventGuestsPage>("GET", guests::item(itemId) / "guests");
}

// Answers with the invite itself, while revoking on the same path answers with the guests page.
QCoro::Task<EventInvite> ZazorClient::createEventInvite(QString itemId) const
{
    return makeRequest<EventInvite>("POST", guests::item(itemId) / "invite");
}

QCoro::Task<EventGuestsPage> ZazorClient::revokeEventInvite(QString itemId) const
{
    return makeRequest<EventGuestsPage>("DELETE", guests::item(itemId) / "invite");
}

QCoro::Task<EventGuestsPage> ZazorClient::answerEvent(QString itemId, bool going) const
{
    // The service takes a status word, not a bool: true becomes going and false becomes declined,
    // so no third state can be sent from here.
    const AnswerEventBody body{going ? AnswerEventBody::StatusPayload::going
                                     : AnswerEventBody::StatusPayload::declined};
    return makeRequest<EventGuestsPage>("POST", guests::item(itemId) / "guests" / "answer", body);
}

QCoro::Task<EventGuestsPage> ZazorClient::remindEvent(QString itemId, bool telegram) const
{
    return makeRequest<EventGuestsPage>("POST", guests::item(itemId) / "guests" / "remind",
                                        RemindEventBody{telegram});
}

QCoro::Task<EventGuestsPage> ZazorClient::removeEventGuest(QString itemId, QString userId) const
{
    return makeRequest<EventGuestsPage>("DELETE", guests::item(itemId) / "guests" / userId);
}

QCoro::Task<QString> ZazorClient::openEventGuestChat(QString itemId, QString userId) const
{
    // Thread decodes just "threadId", and value holds it; the rest of the answer is not kept.
    const auto answer =
        co_await makeRequest<guests::Thread>("POST", guests::item(itemId) / "guests" / userId / "chat");
    co_return answer.value;
}

QCoro::Task<QString> ZazorClient::openItemTalk(QString itemId, std::optional<QDateTime> at,
                                               std::optional<QString> guestId) const
{
    // Named before the await: g++ 12 destroys a braced temporary of an
    // awaited call twice.
    const ItemTalkBody body{at, guestId};
    const auto answer = co_await makeRequest<guests::Thread>("POST", guests::item(itemId) / "participation-chat", body);
    co_return answer.value;
}

// The step belongs to the item, so the answer is the whole Item and not a guests page; taken false
// goes through the same call.
QCoro::Task<Item> ZazorClient::takeStep(QString itemId, QString stepId, bool taken) const
{
    return makeRequest<Item>("POST", guests::item(itemId) / "steps" / stepId / "take", TakeStepBody{taken});
}

QCoro::Task<EventInvitePreview> ZazorClient::eventInvitePreview(QString token) const
{
    // The last argument is false here, where publicBooking() lets its caller choose it by
    // signedIn. Accepting the same token leaves it at its default.
    return makeRequest<EventInvitePreview>("GET", guests::invite(token), {}, {}, false);
}

QCoro::Task<AcceptEventInviteResult> ZazorClient::acceptEventInvite(QString token) const
{
    return makeRequest<AcceptEventInviteResult>("POST", guests::invite(token) / "accept");
}
