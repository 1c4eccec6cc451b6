/*
 * Creates, accepts and withdraws invite links to a thread. Creating and withdrawing use the same
 * path under the thread, with POST and DELETE. Joining has a path of its own and sends the link's
 * token, because the person joining holds no thread id; the thread comes back in the answer.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/client/Json.h"
#include "api/schema/Schemas/JoinTalkInviteBody.h"
#include "api/schema/Schemas/TalkInviteLink.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QJsonObject>

using Components::Schemas::JoinTalkInviteBody;
using Components::Schemas::TalkInviteLink;
using Components::Schemas::TalkThread;

namespace zazor_client_talk_invites {

ZazorClient::Path invite(const QString& threadId)
{
    return ZazorClient::Path("api/v1/talk/threads") / threadId / QStringLiteral("invite");
}

}  // namespace zazor_client_talk_invites

QCoro::Task<TalkInviteLink> ZazorClient::createTalkInvite(QString id) const
{
    return makeRequest<TalkInviteLink>("POST", zazor_client_talk_invites::invite(id), QJsonObject());
}

QCoro::Task<TalkThread> ZazorClient::joinTalkInvite(QString token) const
{
    JoinTalkInviteBody body;
    body.token = token;
    // Set on every join. The method has no parameter for it, so a caller cannot join without
    // giving this consent.
    body.historyConsent = true;
    return makeRequest<TalkThread>("POST", "api/v1/talk/invites/join", body);
}

QCoro::Task<> ZazorClient::revokeTalkInvite(QString id) const
{
    // An "ok" of false (nothing left to withdraw) counts as done: either way
    // no link to the thread works any more.
    co_await makeRequest<AnswerMember<"ok", bool>>("DELETE", zazor_client_talk_invites::invite(id));
}
