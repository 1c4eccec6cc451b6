/*
 * Sends the requests for chat calls and their recordings. Calls are addressed by their own id,
 * while starting one and listing or analysing recordings go through the thread. The two path
 * helpers build on each other, so a change to call() also moves every path made by recording().
 * Most methods hand back makeRequest's task and decode to a schema type; the recording's file
 * comes back as raw bytes.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/JoinTalkCallBody.h"
#include "api/schema/Schemas/StartTalkCallBody.h"
#include "api/schema/Schemas/StartTalkRecordingAnalysis.h"
#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkJoin.h"
#include "api/schema/Schemas/TalkRecording.h"
#include "api/schema/Schemas/TalkRecordingAction.h"
#include "api/schema/Schemas/TalkRecordingList.h"
#include "api/schema/Schemas/TalkRecordingState.h"

#include <QtCore/QJsonObject>

using Components::Schemas::JoinTalkCallBody;
using Components::Schemas::StartTalkCallBody;
using Components::Schemas::StartTalkRecordingAnalysis;
using Components::Schemas::TalkCall;
using Components::Schemas::TalkJoin;
using Components::Schemas::TalkRecording;
using Components::Schemas::TalkRecordingAction;
using Components::Schemas::TalkRecordingList;
using Components::Schemas::TalkRecordingState;

namespace zazor_client_talk_calls {

ZazorClient::Path call(const QString& id)
{
    return ZazorClient::Path("api/v1/talk/calls") / id;
}

// For a call "c1" this gives api/v1/talk/calls/c1/recording.
ZazorClient::Path recording(const QString& callId)
{
    return call(callId) / QStringLiteral("recording");
}

}  // namespace zazor_client_talk_calls

namespace calls = zazor_client_talk_calls;

QCoro::Task<TalkCall> ZazorClient::talkCall(QString id) const
{
    return makeRequest<TalkCall>("GET", calls::call(id));
}

// Addressed by thread, since there is no call id until the answer brings one; the later calls take
// the id from the returned TalkCall.
QCoro::Task<TalkCall> ZazorClient::startTalkCall(QString threadId, bool video) const
{
    StartTalkCallBody body;
    body.video = video;
    return makeRequest<TalkCall>("POST", Path("api/v1/talk/threads") / threadId / QStringLiteral("calls"), body);
}

// The device id goes in the body and the call id in the path. The answer is a TalkJoin, not the
// TalkCall that declining and leaving return.
QCoro::Task<TalkJoin> ZazorClient::joinTalkCall(QString id, QString deviceId) const
{
    JoinTalkCallBody body;
    body.deviceId = deviceId;
    return makeRequest<TalkJoin>("POST", calls::call(id) / QStringLiteral("join"), body);
}

// The path says everything, so the body is an empty JSON object; leaving a call works the same
// way.
QCoro::Task<TalkCall> ZazorClient::declineTalkCall(QString id) const
{
    return makeRequest<TalkCall>("POST", calls::call(id) / QStringLiteral("decline"), QJsonObject());
}

QCoro::Task<TalkCall> ZazorClient::leaveTalkCall(QString id) const
{
    return makeRequest<TalkCall>("POST", calls::call(id) / QStringLiteral("leave"), QJsonObject());
}

QCoro::Task<TalkRecordingState> ZazorClient::talkRecording(QString callId) const
{
    return makeRequest<TalkRecordingState>("GET", calls::recording(callId));
}

// The call's id is sent twice, in the path and as "recordingId": here a recording goes by the id
// of its call. The consent text comes from the default value of the schema's type, so callers have
// no say in it. `action` is not checked against the schema's list.
QCoro::Task<TalkRecording> ZazorClient::updateTalkRecording(QString callId, QString action) const
{
    // The action travels as given; the consent always covers the whole chat,
    // later members included.
    const QJsonObject body{{QStringLiteral("action"), action},
                           {QStringLiteral("recordingId"), callId},
                           {QStringLiteral("audienceConsent"), toRaw(TalkRecordingAction::AudienceConsentPayload{})}};
    return makeRequest<TalkRecording>("POST", calls::recording(callId), body);
}

// Without a call id the key is left out of the query altogether, not sent empty. The empty braces
// before the query stand in the body's place.
QCoro::Task<TalkRecordingList> ZazorClient::talkRecordings(QString threadId, std::optional<QString> callId) const
{
    Query query;
    if (callId)
        query.insert(QStringLiteral("callId"), *callId);
    return makeRequest<TalkRecordingList>("GET", Path("api/v1/talk/threads") / threadId / QStringLiteral("recordings"),
                                          {}, query);
}

QCoro::Task<TalkRecording> ZazorClient::startTalkRecordingAnalysis(QString threadId, QString recordingId,
                                                                   StartTalkRecordingAnalysis body) const
{
    // The client's own platform replaces the caller's surface when the schema knows it; otherwise
    // the caller's value is sent.
    if (const auto surface = Components::Schemas::fromRaw<StartTalkRecordingAnalysis::SurfacePayload>(config_.platform))
        body.surface = *surface;
    return makeRequest<TalkRecording>("POST",
                                      Path("api/v1/talk/threads") / threadId / QStringLiteral("recordings")
                                          / recordingId / QStringLiteral("analysis"),
                                      body);
}

// The id goes through recording(), whose parameter is a call id, so the path is
// api/v1/talk/calls/, the id, then recording/file. That fits updateTalkRecording, which uses one
// id for both. The bytes are not decoded, and `cancellation` is passed on to the request.
QCoro::Task<QByteArray> ZazorClient::talkRecordingFile(QString recordingId,
                                                       std::shared_ptr<Cancellation> cancellation) const
{
    return requestData("GET", calls::recording(recordingId) / QStringLiteral("file"), {}, std::move(cancellation));
}
