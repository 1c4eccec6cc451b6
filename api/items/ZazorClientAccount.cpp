/*
 * Carries the ZazorClient calls for invitations, the Telegram link, account deletion and the data
 * export. The methods name a verb, a path and, where needed, a JSON body, and makeRequest turns
 * the answer into the record given as its template argument. Most pass makeRequest's task straight
 * on, while cancelAccountDeletion() awaits it in order to drop the answer. exportMyData() goes
 * through requestData() instead and hands back bytes, not a record.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/records/AccountDeletion.h"
#include "api/records/AccountDeletionState.h"
#include "api/records/FamilyCircle.h"
#include "api/records/InvitePreview.h"
#include "api/records/TelegramLinkStart.h"
#include "api/records/TelegramLinkState.h"

QCoro::Task<InvitePreview> ZazorClient::previewInvite(QString token) const
{
    // The token is joined with Path's own operator, as a segment apart from the fixed part of the
    // path.
    return makeRequest<InvitePreview>("GET", Path("api/v1/invites") / token);
}

QCoro::Task<FamilyCircle> ZazorClient::acceptInvite(QString token) const
{
    return makeRequest<FamilyCircle>("POST", Path("api/v1/invites") / token / "accept");
}

QCoro::Task<TelegramLinkState> ZazorClient::telegram() const
{
    return makeRequest<TelegramLinkState>("GET", "api/v1/me/telegram");
}

QCoro::Task<TelegramLinkStart> ZazorClient::startTelegramLink(QString timeZone) const
{
    return makeRequest<TelegramLinkStart>("POST", "api/v1/me/telegram/link",
                                          JsonWriter().set("timeZone", timeZone).object());
}

QCoro::Task<TelegramLinkState> ZazorClient::setTelegramNotifyVia(QString notifyVia) const
{
    return makeRequest<TelegramLinkState>("PATCH", "api/v1/me/telegram",
                                          JsonWriter().set("notifyVia", notifyVia).object());
}

QCoro::Task<TelegramLinkState> ZazorClient::unlinkTelegram() const
{
    return makeRequest<TelegramLinkState>("DELETE", "api/v1/me/telegram");
}

QCoro::Task<AccountDeletionState> ZazorClient::accountDeletionState() const
{
    return makeRequest<AccountDeletionState>("GET", "api/v1/me/deletion");
}

QCoro::Task<AccountDeletion> ZazorClient::requestAccountDeletion() const
{
    // The request is a DELETE on the account's own path; reading its state and cancelling it use
    // api/v1/me/deletion.
    return makeRequest<AccountDeletion>("DELETE", "api/v1/me");
}

QCoro::Task<void> ZazorClient::cancelAccountDeletion() const
{
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"ok", bool>>("POST", "api/v1/me/deletion/cancel");
}

QCoro::Task<QByteArray> ZazorClient::exportMyData() const
{
    return requestData("GET", "api/v1/me/export");
}
