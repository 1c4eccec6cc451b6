#include "api/client/ZazorClient.h"

#include "api/items/AnswerMember.h"
#include "api/records/AccountDeletion.h"
#include "api/records/AccountDeletionState.h"
#include "api/records/FamilyCircle.h"
#include "api/records/InvitePreview.h"
#include "api/records/TelegramLinkStart.h"
#include "api/records/TelegramLinkState.h"

QCoro::Task<InvitePreview> ZazorClient::previewInvite(QString token) const
{
    co_return co_await makeRequest<InvitePreview>("GET", Path("api/v1/invites") / token);
}

QCoro::Task<FamilyCircle> ZazorClient::acceptInvite(QString token) const
{
    co_return co_await makeRequest<FamilyCircle>("POST", Path("api/v1/invites") / token / "accept");
}

QCoro::Task<TelegramLinkState> ZazorClient::telegram() const
{
    co_return co_await makeRequest<TelegramLinkState>("GET", "api/v1/me/telegram");
}

QCoro::Task<TelegramLinkStart> ZazorClient::startTelegramLink(QString timeZone) const
{
    co_return co_await makeRequest<TelegramLinkStart>("POST", "api/v1/me/telegram/link",
                                                      JsonWriter().set("timeZone", timeZone).object());
}

QCoro::Task<TelegramLinkState> ZazorClient::setTelegramNotifyVia(QString notifyVia) const
{
    co_return co_await makeRequest<TelegramLinkState>("PATCH", "api/v1/me/telegram",
                                                      JsonWriter().set("notifyVia", notifyVia).object());
}

QCoro::Task<TelegramLinkState> ZazorClient::unlinkTelegram() const
{
    co_return co_await makeRequest<TelegramLinkState>("DELETE", "api/v1/me/telegram");
}

QCoro::Task<AccountDeletionState> ZazorClient::accountDeletionState() const
{
    co_return co_await makeRequest<AccountDeletionState>("GET", "api/v1/me/deletion");
}

QCoro::Task<AccountDeletion> ZazorClient::requestAccountDeletion() const
{
    co_return co_await makeRequest<AccountDeletion>("DELETE", "api/v1/me");
}

QCoro::Task<void> ZazorClient::cancelAccountDeletion() const
{
    co_await makeRequest<AnswerMember<"ok", bool>>("POST", "api/v1/me/deletion/cancel");
}

QCoro::Task<QByteArray> ZazorClient::exportMyData() const
{
    co_return co_await requestData("GET", "api/v1/me/export");
}
