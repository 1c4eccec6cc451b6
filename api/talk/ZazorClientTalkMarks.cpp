/*
 * Sends the user's marks on chats and people: reports, blocks, read positions, pins and mutes.
 * Reports and blocks wait for an acknowledgement and return nothing, so failure shows only as an
 * exception from the awaited task. The others return what the service answered, which callers can
 * take as the new state.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/client/Json.h"
#include "api/schema/Schemas/MuteTalkThreadBody.h"
#include "api/schema/Schemas/ReadTalkThreadBody.h"
#include "api/schema/Schemas/SetTalkPinsBody.h"
#include "api/schema/Schemas/TalkMuteResult.h"
#include "api/schema/Schemas/TalkReadResult.h"
#include "api/schema/Schemas/TalkReportBody.h"

using Components::Schemas::MuteTalkThreadBody;
using Components::Schemas::ReadTalkThreadBody;
using Components::Schemas::SetTalkPinsBody;
using Components::Schemas::TalkMuteResult;
using Components::Schemas::TalkReadResult;
using Components::Schemas::TalkReportBody;

namespace zazor_client_talk_marks {

// Gives makeRequest a type to decode the answer into; setTalkPins unwraps it, so the type stays
// inside this code.
struct Pins {
    QStringList threadIds;
    static Pins fromJson(const QJsonValue& value)
    {
        return {JsonReader(value, QStringLiteral("TalkPins")).list<QString>("threadIds")};
    }
};

ZazorClient::Path block(const QString& userId)
{
    return ZazorClient::Path("api/v1/talk/blocks") / userId;
}

}  // namespace zazor_client_talk_marks

// A report or a block is done once the service acknowledges it with a
// Boolean "ok", whose value says nothing more: an answer without it (an empty
// body, a proxy's page) is no acknowledgement and fails to decode.

QCoro::Task<> ZazorClient::reportTalk(TalkReportBody report) const
{
    co_await makeRequest<AnswerMember<"ok", bool>>("POST", "api/v1/talk/reports", report);
}

// Blocking and unblocking are PUT and DELETE on the same path, with the user's id as its last part
// and no body.
QCoro::Task<> ZazorClient::blockTalkUser(QString id) const
{
    co_await makeRequest<AnswerMember<"ok", bool>>("PUT", zazor_client_talk_marks::block(id));
}

QCoro::Task<> ZazorClient::unblockTalkUser(QString id) const
{
    co_await makeRequest<AnswerMember<"ok", bool>>("DELETE", zazor_client_talk_marks::block(id));
}

QCoro::Task<TalkReadResult> ZazorClient::readTalkThread(QString id, ReadTalkThreadBody body) const
{
    return makeRequest<TalkReadResult>("PUT", Path("api/v1/talk/threads") / id / QStringLiteral("read"), body);
}

// Sends the whole list of pinned threads, not a single change. The list returned is the service's,
// not the one sent: if "a" and "b" go out and the answer holds only "a", the caller gets "a".
QCoro::Task<QStringList> ZazorClient::setTalkPins(QStringList threadIds) const
{
    SetTalkPinsBody body;
    body.threadIds = threadIds;
    // Awaited here, unlike the calls that hand on makeRequest's task, because the list has to be
    // taken out of the decoded answer.
    const auto answer = co_await makeRequest<zazor_client_talk_marks::Pins>("PUT", "api/v1/talk/pins", body);
    co_return answer.threadIds;
}

// One method both mutes and unmutes: the verb and path stay the same and only the Boolean in the
// body differs.
QCoro::Task<TalkMuteResult> ZazorClient::muteTalkThread(QString id, bool muted) const
{
    MuteTalkThreadBody body;
    body.muted = muted;
    return makeRequest<TalkMuteResult>("PUT", Path("api/v1/talk/threads") / id / QStringLiteral("mute"), body);
}
