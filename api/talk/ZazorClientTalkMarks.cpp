#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/MuteTalkThreadBody.h"
#include "api/schema/Schemas/ReadTalkThreadBody.h"
#include "api/schema/Schemas/SetTalkPinsBody.h"
#include "api/schema/Schemas/TalkMuteResult.h"
#include "api/schema/Schemas/TalkReportBody.h"

using Components::Schemas::MuteTalkThreadBody;
using Components::Schemas::ReadTalkThreadBody;
using Components::Schemas::SetTalkPinsBody;
using Components::Schemas::TalkMuteResult;
using Components::Schemas::TalkReportBody;

namespace zazor_client_talk_marks {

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

// Reports, blocks and read marks change the service before it answers, and
// their callers use nothing of the answer: any success stands, whatever its body.

QCoro::Task<> ZazorClient::reportTalk(TalkReportBody report) const
{
    co_await exchangeJson("POST", "api/v1/talk/reports", report, {}, true);
}

QCoro::Task<> ZazorClient::blockTalkUser(QString id) const
{
    co_await exchangeJson("PUT", zazor_client_talk_marks::block(id), {}, {}, true);
}

QCoro::Task<> ZazorClient::unblockTalkUser(QString id) const
{
    co_await exchangeJson("DELETE", zazor_client_talk_marks::block(id), {}, {}, true);
}

QCoro::Task<> ZazorClient::readTalkThread(QString id, ReadTalkThreadBody body) const
{
    co_await exchangeJson("PUT", Path("api/v1/talk/threads") / id / QStringLiteral("read"), body, {}, true);
}

QCoro::Task<QStringList> ZazorClient::setTalkPins(QStringList threadIds) const
{
    SetTalkPinsBody body;
    body.threadIds = threadIds;
    const auto answer = co_await makeRequest<zazor_client_talk_marks::Pins>("PUT", "api/v1/talk/pins", body);
    co_return answer.threadIds;
}

QCoro::Task<TalkMuteResult> ZazorClient::muteTalkThread(QString id, bool muted) const
{
    MuteTalkThreadBody body;
    body.muted = muted;
    return makeRequest<TalkMuteResult>("PUT", Path("api/v1/talk/threads") / id / QStringLiteral("mute"), body);
}
