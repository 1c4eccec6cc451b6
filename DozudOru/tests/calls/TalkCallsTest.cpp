/*
 * Drives TalkCalls through whole calls against scripted HTTP answers and a scripted room, and
 * checks what it holds, says and sends. A table covers the ways a call can start, break and end;
 * the later tests take up joining, consent, media switches, devices, tiles and the text rules.
 * Work is asynchronous: settle runs what is pending, and poll lets the call's monitor look at the
 * service again. Many checks concern what must not be sent, so request counts matter as much as
 * the resulting state.
 */
#include "DozudOru/calls/TalkCallRules.h"
#include "DozudOru/tests/calls/CallHarness.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "l10n/generated/Talk.h"
#include "testing/RunTask.h"

#include <gtest/gtest.h>

#include <functional>

namespace talk_calls_test {

using Kind = TalkCalls::Status::Kind;

// One row of the call's life: what happens, and where the call ends up.
struct Row {
    const char* name;
    std::function<void(CallHarness&)> events;
    // Whether a call is still held afterwards. If not, the test also demands that there is no room
    // and no tile.
    bool current;
    // With no call held this is connecting, the status TalkCalls rests in, so rows for ended calls
    // expect it as well.
    Kind status;
    std::optional<QString> notice;
    // Requests that must have been made, each at least as often as it is listed: naming join twice
    // demands two joins.
    QStringList sent;
    // Requests that must not have been made at all during the row.
    QStringList notSent;
    // The room that was joined has been disconnected.
    bool roomLetGo;
};

// The path strings are captured by value in the rows' functions, because those run after this
// function has returned.
QList<Row> rows()
{
    const QString join = QStringLiteral("POST /api/v1/talk/calls/c1/join");
    const QString leave = QStringLiteral("POST /api/v1/talk/calls/c1/leave");
    const QString decline = QStringLiteral("POST /api/v1/talk/calls/c1/decline");
    return {
        {"ring",
         [](CallHarness& h) { h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing"))); },
         true, Kind::ringing, std::nullopt, {}, {join}, false},
        {"answer",
         [](CallHarness& h) { h.connectIncoming(); },
         true, Kind::connected, std::nullopt, {join}, {leave, decline}, false},
        {"answered elsewhere",
         [join](CallHarness& h) {
             // Scripted first, since connectIncoming answers the call and so sends the join. The
             // service is still told of the leave although the join was refused.
             h.answer(join, 409, CallHarness::refusal("talk_answered"));
             h.connectIncoming();
         },
         false, Kind::connecting, L10n::Talk::Call::answeredElsewhere(), {leave}, {decline}, false},
        {"decline",
         [](CallHarness& h) {
             h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
             // Hanging up before answering declines the call; a leave would be for someone who had
             // joined.
             h.calls.hangUp();
             h.settle();
         },
         false, Kind::connecting, std::nullopt, {decline}, {leave, join}, false},
        {"hang up",
         [](CallHarness& h) {
             h.connectIncoming();
             // The same hangUp after a join sends leave instead, and the room is disconnected.
             h.calls.hangUp();
             h.settle();
         },
         false, Kind::connecting, std::nullopt, {leave}, {decline}, true},
        {"remote end",
         [](CallHarness& h) {
             h.connectIncoming();
             // The monitor learns of the end from the service's call record, so neither leave nor
             // decline is sent back.
             h.answer(QStringLiteral("GET /api/v1/talk/calls/c1"), 200,
                      CallHarness::call("c1", "ended", 1, "finished"));
             h.poll();
         },
         false, Kind::connecting, L10n::Talk::Call::ended(), {}, {leave, decline}, true},
        {"time limit",
         [](CallHarness& h) {
             h.connectIncoming();
             // Ends in the same way as above, but the limit reason selects a text of its own.
             h.answer(QStringLiteral("GET /api/v1/talk/calls/c1"), 200, CallHarness::call("c1", "ended", 1, "limit"));
             h.poll();
         },
         false, Kind::connecting, L10n::Talk::Call::limit(), {}, {leave}, true},
        {"network drop",
         [](CallHarness& h) {
             h.connectIncoming();
             // A lost room does not end the call. Nothing polls here, so the row stops at
             // reconnecting, before any second join.
             h.room()->report(RoomClient::State::disconnected);
             h.settle();
         },
         true, Kind::reconnecting, std::nullopt, {join}, {leave}, false},
        {"network drop and rejoin",
         [](CallHarness& h) {
             h.connectIncoming();
             h.room()->report(RoomClient::State::disconnected);
             h.settle();
             // The poll is what rejoins: a second join is sent and a new room is built, while the
             // first is let go.
             h.poll();
         },
         true, Kind::connected, std::nullopt, {join, join}, {leave}, true},
        {"busy server, then joined by the monitor",
         [join](CallHarness& h) {
             // The first join gets 503 and the next gets 200. A busy service keeps the call, with
             // no notice, and the monitor's poll tries again.
             h.answer(join, 503, CallHarness::refusal("talk_busy"));
             h.queue(join, 200, CallHarness::joined());
             h.connectIncoming();
             h.poll();
         },
         true, Kind::connected, std::nullopt, {join, join}, {leave}, false},
        {"room refuses the connection",
         [](CallHarness& h) {
             h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
             // Set before the answer, because the room is built during the join. The service has
             // already granted that join, so the failure is followed by a leave.
             h.calls.setRoomFactory(
                 h.rooms([](ScriptedRoomClient& room) { room.failConnect = RoomError::Kind::refused; }));
             h.calls.answer();
             h.settle();
         },
         false, Kind::connecting, L10n::Talk::Call::failed(), {join, leave}, {decline}, true},
        {"the program quits during the call",
         [](CallHarness& h) {
             h.connectIncoming();
             // Lets the room go without telling the service, unlike hangUp, which sends a leave.
             h.calls.shutDown();
             h.settle();
         },
         false, Kind::connecting, std::nullopt, {}, {leave, decline}, true},
    };
}

TEST(TalkCallsLife, FollowsTheTableOfEvents)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // A fresh harness for each row keeps requests, rooms and scripted answers from leaking
        // into the next.
        CallHarness h;
        row.events(h);
        EXPECT_EQ(h.calls.current().has_value(), row.current);
        EXPECT_EQ(h.calls.status().kind(), row.status);
        EXPECT_EQ(h.calls.notice(), row.notice);
        for (const QString& request : row.sent) {
            // At least, not exactly: a row fixes the requests that matter and tolerates repeats.
            EXPECT_GE(h.requests.count(request), row.sent.count(request)) << qPrintable(request);
        }
        for (const QString& request : row.notSent) {
            EXPECT_FALSE(h.requests.contains(request)) << qPrintable(request);
        }
        if (row.roomLetGo) {
            EXPECT_TRUE(h.firstRoomLetGo());
        }
        if (!row.current) {
            // Holds for each way of losing the call: no room and no tiles may outlast it.
            EXPECT_FALSE(h.calls.hasRoom());
            EXPECT_TRUE(h.calls.tiles().isEmpty());
        }
    }
}

TEST(TalkCallsLife, AnsweringJoinsTheGrantedRoomWithMediaOff)
{
    CallHarness h;
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    // Lets pending work finish before the title is read, so the peer's name has had its chance to
    // arrive.
    h.settle();
    // The ringing call is titled with the direct chat's peer.
    EXPECT_EQ(h.calls.current()->title, QStringLiteral("Aigerim"));
    EXPECT_FALSE(h.calls.current()->outgoing);
    h.calls.answer();
    h.settle();
    ASSERT_NE(h.room(), nullptr);
    // The address and the token are those granted by the join's answer.
    EXPECT_EQ(h.room()->url(), QUrl(QStringLiteral("wss://media.test/rtc")));
    EXPECT_EQ(h.room()->token(), QStringLiteral("room-token"));
    EXPECT_EQ(h.room()->options().captureSize, QSize(1280, 720));
    EXPECT_EQ(h.room()->options().maxVideoBitrate, 2'500'000);
    EXPECT_EQ(h.room()->options().cameraId, QStringLiteral("cam-front"));
    // Exactly one request, for off: joining sets the microphone explicitly and does not rely on
    // the room's default.
    EXPECT_EQ(h.room()->microphoneRequests(), QList<bool>{false});
    EXPECT_FALSE(h.calls.micOn());
    EXPECT_FALSE(h.calls.cameraOn());
    EXPECT_TRUE(h.calls.cameraAllowed());
    // Without a device id the join carries the platform word.
    EXPECT_TRUE(h.bodies.contains(QStringLiteral(R"({"deviceId":"macos"})")));
    // Nobody else is in the room, so the one tile is the user's, named by the word for you and
    // muted to match the microphone.
    ASSERT_EQ(h.calls.tiles().size(), 1);
    EXPECT_EQ(h.calls.tiles().first().name, L10n::Talk::you());
    EXPECT_TRUE(h.calls.tiles().first().muted);
}

TEST(TalkCallsLife, StartingACallAndJoiningARunningOne)
{
    CallHarness h;
    h.answer(QStringLiteral("POST /api/v1/talk/threads/t1/calls"), 200, CallHarness::call("c1", "ringing"));
    // Starting both creates the call and joins it, with no answer step; that is why it is
    // connected after one settle.
    runTask(h.calls.startCall(CallHarness::threadRecord(), false));
    h.settle();
    ASSERT_TRUE(h.calls.current().has_value());
    EXPECT_TRUE(h.calls.current()->outgoing);
    EXPECT_EQ(h.calls.current()->title, QStringLiteral("Aigerim"));
    EXPECT_EQ(h.calls.status().kind(), Kind::connected);
    // A second start while a call is held sends nothing.
    runTask(h.calls.startCall(CallHarness::threadRecord(), false));
    EXPECT_EQ(h.requests.count(QStringLiteral("POST /api/v1/talk/threads/t1/calls")), 1);

    CallHarness joining;
    // A call that already runs is handed in, so no POST to create one may be sent and its record
    // is used directly.
    Components::Schemas::TalkCall running = CallHarness::record(CallHarness::call("c1", "active"));
    running.video = true;
    runTask(joining.calls.startCall(CallHarness::threadRecord(), true, running));
    EXPECT_FALSE(joining.requests.contains(QStringLiteral("POST /api/v1/talk/threads/t1/calls")));
    EXPECT_TRUE(joining.calls.current()->video);
}

TEST(TalkCallsLife, AFailedStartSaysSoAndAStartWithoutClientSendsNothing)
{
    CallHarness h;
    h.answer(QStringLiteral("POST /api/v1/talk/threads/t1/calls"), 500, CallHarness::refusal("oops"));
    runTask(h.calls.startCall(CallHarness::threadRecord(), false));
    EXPECT_FALSE(h.calls.current().has_value());
    // A failed start reads as the general failure, although failureText gives the unavailable text
    // for a 500 whose code it does not list.
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::failed());

    CallHarness offline;
    // Without a client the start gives up before any request and leaves no half-made call behind.
    offline.calls.client.reset();
    runTask(offline.calls.startCall(CallHarness::threadRecord(), false));
    EXPECT_TRUE(offline.requests.isEmpty());
    EXPECT_FALSE(offline.calls.current().has_value());
}

TEST(TalkCallsLife, EventsOfARoomLetGoChangeNothing)
{
    CallHarness h;
    h.connectIncoming();
    // A guarded pointer: it turns null if the old room has been deleted, in which case there is no
    // late event to send.
    QPointer<ScriptedRoomClient> first = h.room();
    // A new media epoch rebuilds the room exactly once.
    h.answer(QStringLiteral("GET /api/v1/talk/calls/c1"), 200, CallHarness::call("c1", "active", 2));
    h.answer(QStringLiteral("POST /api/v1/talk/calls/c1/join"), 200, CallHarness::joined(true, 2));
    h.poll();
    ASSERT_EQ(h.built.size(), 2);
    EXPECT_EQ(h.calls.status().kind(), Kind::connected);
    h.poll();
    EXPECT_EQ(h.built.size(), 2);
    if (first) {
        // A late report from the old room would show the call as reconnecting if events were not
        // tied to the room in use.
        first->report(RoomClient::State::reconnecting);
        h.settle();
    }
    EXPECT_EQ(h.calls.status().kind(), Kind::connected);
    // A drop while connecting leaves the status alone.
    h.room()->report(RoomClient::State::connecting);
    h.settle();
    EXPECT_EQ(h.calls.status().kind(), Kind::connected);
}

TEST(TalkCallsLife, EndReasonsOfTheServiceAndPushes)
{
    CallHarness h;
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    // Another call's record, or one not ended, changes nothing.
    h.calls.handleCallUpdate(CallHarness::record(CallHarness::call("c2", "ended", 1, "missed")));
    h.calls.handleCallUpdate(CallHarness::record(CallHarness::call("c1", "active")));
    EXPECT_TRUE(h.calls.current().has_value());
    // The record saying active did not answer the call on this device: it still rings here.
    EXPECT_FALSE(h.calls.callActive());
    h.calls.handleCallUpdate(CallHarness::record(CallHarness::call("c1", "ended", 1, "missed")));
    EXPECT_FALSE(h.calls.current().has_value());
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::missed());
    // The reason stays into the next call; a push end leaves it.
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    // A push names the call it ends, so one for another id is ignored.
    h.calls.endCallFromPush(QStringLiteral("c2"));
    EXPECT_TRUE(h.calls.current().has_value());
    h.calls.endCallFromPush(QStringLiteral("c1"));
    EXPECT_FALSE(h.calls.current().has_value());
    // A push carries no reason, so the notice is still the missed text from the call before.
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::missed());
}

TEST(TalkCallsLife, TheAccountResetDropsEverything)
{
    CallHarness h;
    h.connectIncoming();
    // Set so that its clearing can be seen; by default the harness has no device id.
    h.calls.deviceId = QStringLiteral("d1");
    h.calls.resetForAccount();
    h.settle();
    EXPECT_FALSE(h.calls.current().has_value());
    EXPECT_FALSE(h.calls.client.has_value());
    EXPECT_FALSE(h.calls.deviceId.has_value());
    EXPECT_TRUE(h.firstRoomLetGo());
    // The service is not told.
    EXPECT_FALSE(h.requests.contains(QStringLiteral("POST /api/v1/talk/calls/c1/leave")));
}

// ---- Recording consent ---------------------------------------------------------

TEST(TalkCallsConsent, TheRuleInATable)
{
    struct Case {
        const char* status;
        // The inside of a JSON list: empty means nobody has agreed, and the quotes are part of the
        // text.
        const char* consented;
        std::optional<QString> user;
        // Consent is needed while a recording is starting, active or stopping and the user is not
        // among those who agreed. With no user id nobody can be matched, so it is needed even when
        // the list holds me.
        bool needed;
    };
    const QList<Case> cases{
        {"awaiting", "", QStringLiteral("me"), false},  {"starting", "", QStringLiteral("me"), true},
        {"active", "\"u2\"", QStringLiteral("me"), true}, {"active", "\"me\"", QStringLiteral("me"), false},
        {"stopping", "", QStringLiteral("me"), true},   {"completed", "", QStringLiteral("me"), false},
        {"failed", "", QStringLiteral("me"), false},    {"active", "\"me\"", std::nullopt, true},
    };
    for (const Case& c : cases) {
        CallHarness h;
        h.calls.userId = c.user;
        // The text goes through the same schema parser as a service answer, so the rule is tested
        // on a parsed recording.
        const auto recording = Components::Schemas::TalkRecording::fromJson(
            QJsonDocument::fromJson(CallHarness::recording(c.status, c.consented)).object());
        EXPECT_EQ(h.calls.recordingConsentNeeded(recording), c.needed) << c.status << " " << c.consented;
    }
    CallHarness h;
    EXPECT_FALSE(h.calls.recordingConsentNeeded(std::nullopt));
}

TEST(TalkCallsConsent, AJoinWaitsForConsentAndConsentJoins)
{
    CallHarness h;
    const QString recording = QStringLiteral("GET /api/v1/talk/calls/c1/recording");
    // Must be in place before connecting. The recording runs and only u2 has agreed, which holds
    // the call before its join.
    h.answer(recording, 200, CallHarness::recordingState(CallHarness::recording("active", "\"u2\"")));
    h.connectIncoming();
    EXPECT_TRUE(h.calls.recordingConsentRequired());
    EXPECT_FALSE(h.calls.hasRoom());
    EXPECT_EQ(h.calls.status().kind(), Kind::connecting);
    EXPECT_FALSE(h.requests.contains(QStringLiteral("POST /api/v1/talk/calls/c1/join")));
    // The monitor does not join while consent is outstanding.
    h.poll();
    EXPECT_FALSE(h.calls.hasRoom());

    // Both answers have to include me: the action returns the recording, and the state is then
    // read again. With the old state in the second, consent would still be outstanding and no join
    // would follow.
    h.answer(QStringLiteral("POST /api/v1/talk/calls/c1/recording"), 200, CallHarness::recording("active", "\"u2\",\"me\""));
    h.answer(recording, 200, CallHarness::recordingState(CallHarness::recording("active", "\"u2\",\"me\"")));
    // Consenting also performs the join that was held back, so no second answer is needed.
    runTask(h.calls.updateRecording(QStringLiteral("consent")));
    h.settle();
    EXPECT_FALSE(h.calls.recordingConsentRequired());
    EXPECT_TRUE(h.calls.hasRoom());
    EXPECT_EQ(h.calls.status().kind(), Kind::connected);
    // Consent again while a room is held joins nothing more.
    runTask(h.calls.updateRecording(QStringLiteral("consent")));
    EXPECT_EQ(h.built.size(), 1);
}

TEST(TalkCallsConsent, AJoinRefusedForConsentParksTheCall)
{
    CallHarness h;
    const QString join = QStringLiteral("POST /api/v1/talk/calls/c1/join");
    // Here the recording state asked for nothing and the join itself is refused. This code alone
    // is taken as a wait for consent, not as a failure.
    h.answer(join, 403, CallHarness::refusal("talk_recording_consent"));
    h.connectIncoming();
    // One try only: repeating the join could not succeed until the user agrees.
    EXPECT_EQ(h.requests.count(join), 1);
    EXPECT_TRUE(h.calls.current().has_value());
    EXPECT_TRUE(h.calls.recordingConsentRequired());
    EXPECT_FALSE(h.calls.hasRoom());
    EXPECT_EQ(h.calls.status().kind(), Kind::connecting);
    // The call stays without a notice, because waiting for the user is not an error.
    EXPECT_FALSE(h.calls.notice().has_value());
}

TEST(TalkCallsConsent, AFailedRefreshKeepsTheOldStateAndActionsThrow)
{
    CallHarness h;
    h.answer(QStringLiteral("GET /api/v1/talk/calls/c1/recording"), 200,
             CallHarness::recordingState(CallHarness::recording("awaiting", "")));
    h.connectIncoming();
    // A copy, so that the later comparison is with the old value and not with the live state.
    const auto before = h.calls.recordingState();
    // The action succeeds and only the refresh after it fails. The whole update still throws, so
    // the caller can show that something went wrong.
    h.answer(QStringLiteral("POST /api/v1/talk/calls/c1/recording"), 200, CallHarness::recording("active", ""));
    h.answer(QStringLiteral("GET /api/v1/talk/calls/c1/recording"), 500, CallHarness::refusal("oops"));
    EXPECT_THROW(runTask(h.calls.updateRecording(QStringLiteral("request"))), ZazorClient::APIError);
    EXPECT_EQ(h.calls.recordingState(), before);
    // The action's answer had a running recording with nobody agreed. Had it been stored despite
    // the failed refresh, consent would now be required.
    EXPECT_FALSE(h.calls.recordingConsentRequired());
}

// ---- Microphone, camera and devices on the scripted room ---------------------------

TEST(TalkCallsMedia, MicrophoneAndCameraSwitches)
{
    CallHarness h;
    // Without a room nothing happens.
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    // The call only rings, so there is no room, and the user must not be asked for the microphone
    // yet.
    h.calls.toggleMic();
    h.settle();
    EXPECT_EQ(h.media.microphoneRequests, 0);
    h.calls.answer();
    h.settle();

    h.calls.toggleMic();
    h.settle();
    EXPECT_TRUE(h.calls.micOn());
    // The tile's muted mark follows the switch itself, not just the next update from others.
    EXPECT_FALSE(h.calls.tiles().first().muted);
    EXPECT_EQ(h.media.microphoneRequests, 1);
    h.calls.toggleMic();
    h.settle();
    EXPECT_FALSE(h.calls.micOn());
    EXPECT_EQ(h.media.microphoneRequests, 1);  // turning off asks nothing

    // A refused permission and a room that fails to switch have separate texts, and both leave the
    // microphone off.
    h.media.microphoneGranted = false;
    h.calls.toggleMic();
    h.settle();
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::micDenied());
    h.media.microphoneGranted = true;
    h.room()->failMicrophone = RoomError::Kind::media;
    h.calls.toggleMic();
    h.settle();
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::micFailed());
    EXPECT_FALSE(h.calls.micOn());

    h.calls.toggleCamera();
    h.settle();
    EXPECT_TRUE(h.calls.cameraOn());
    EXPECT_FALSE(h.calls.notice().has_value());  // a successful switch clears it
    EXPECT_EQ(h.calls.tiles().first().video, QStringLiteral("local-camera"));
    // Switched off first, so that the next click is a switch on, the direction that can fail.
    h.calls.toggleCamera();
    h.settle();
    // A camera failure in the room gives the denied text; unlike the microphone, it is not told
    // apart here.
    h.room()->failCamera = RoomError::Kind::media;
    h.calls.toggleCamera();
    h.settle();
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::cameraDenied());
    EXPECT_FALSE(h.calls.cameraOn());
}

TEST(TalkCallsLife, ARoomThatJoinsAgainByItselfKeepsTheCall)
{
    CallHarness h;
    h.connectIncoming();
    // The room says it is recovering by itself, unlike the disconnected state, which leads to a
    // new join. A poll in between must not interfere.
    h.room()->report(RoomClient::State::reconnecting);
    h.settle();
    h.poll();
    EXPECT_EQ(h.calls.status().kind(), Kind::reconnecting);
    h.room()->report(RoomClient::State::connected);
    h.settle();
    EXPECT_EQ(h.calls.status().kind(), Kind::connected);
    // The room came back on its own: no second room, no second join.
    EXPECT_EQ(h.built.size(), 1);
    EXPECT_EQ(h.requests.count(QStringLiteral("POST /api/v1/talk/calls/c1/join")), 1);
}

TEST(TalkCallsMedia, AClickWhileTheSwitchRunsDoesNothing)
{
    CallHarness h;
    h.connectIncoming();
    // Keeps a switch pending until released, so the second click of each pair arrives while the
    // first still runs.
    h.room()->holdSwitches = true;
    h.calls.toggleMic();
    h.calls.toggleMic();
    // The microphone and the camera are guarded apart: a pending microphone switch does not block
    // the camera's.
    h.calls.toggleCamera();
    h.calls.toggleCamera();
    h.settle();
    h.room()->releaseSwitches();
    h.settle();
    // The join itself set the microphone off; each click pair switched once.
    EXPECT_EQ(h.room()->microphoneRequests(), (QList<bool>{false, true}));
    EXPECT_EQ(h.room()->cameraRequests(), QList<bool>{true});
    EXPECT_TRUE(h.calls.micOn());
    EXPECT_TRUE(h.calls.cameraOn());
    // Once it ended, the next click switches again.
    h.calls.toggleMic();
    h.settle();
    EXPECT_EQ(h.room()->microphoneRequests(), (QList<bool>{false, true, false}));
    EXPECT_FALSE(h.calls.micOn());
}

TEST(TalkCallsMedia, ASwitchThatEndsAfterItsRoomWasLetGoChangesNothing)
{
    CallHarness h;
    h.connectIncoming();
    h.room()->holdSwitches = true;
    h.calls.toggleMic();
    // Lets the switch reach the first room, where it waits, before that room is lost.
    h.settle();
    // The room drops and is rejoined while the switch waits; the old room's
    // switch then fails as it is let go.
    h.room()->report(RoomClient::State::disconnected);
    h.settle();
    h.poll();
    ASSERT_EQ(h.built.size(), 2);
    // The old switch ends in failure, but its room is no longer the one in use, so no notice
    // appears. The microphone had not been on yet, so the rejoin does not turn it on either.
    EXPECT_FALSE(h.calls.notice().has_value());
    EXPECT_FALSE(h.calls.micOn());
}

TEST(TalkCallsMedia, AJoinWithoutVideoOffersNoCamera)
{
    CallHarness h;
    h.answer(QStringLiteral("POST /api/v1/talk/threads/t1/calls"), 200, [] {
        QByteArray call = CallHarness::call("c1", "ringing");
        // Relies on the exact spelling in the harness's JSON. If that changed, replace would find
        // nothing and the call would silently stay without video.
        return call.replace("\"video\":false", "\"video\":true");
    }());
    // The call asks for video but the join grants none; the grant decides.
    h.answer(QStringLiteral("POST /api/v1/talk/calls/c1/join"), 200, CallHarness::joined(false));
    runTask(h.calls.startCall(CallHarness::threadRecord(), true));
    h.settle();
    EXPECT_FALSE(h.calls.cameraAllowed());
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::noVideo());
    h.calls.toggleCamera();
    h.settle();
    // The refusal comes before the room is asked, so the switch leaves no trace there.
    EXPECT_TRUE(h.room()->cameraRequests().isEmpty());
}

TEST(TalkCallsMedia, ARejoinRestoresWhatWasOn)
{
    CallHarness h;
    h.connectIncoming();
    // Both switches are started before a single settle, since they run independently.
    h.calls.toggleMic();
    h.calls.toggleCamera();
    h.settle();
    ASSERT_TRUE(h.calls.micOn() && h.calls.cameraOn());
    h.room()->report(RoomClient::State::disconnected);
    h.settle();
    h.poll();
    ASSERT_EQ(h.built.size(), 2);
    EXPECT_TRUE(h.calls.micOn());
    EXPECT_TRUE(h.calls.cameraOn());
    // h.room is now the second room. Checking it as well shows that the media was really turned on
    // there, and not merely remembered in TalkCalls.
    EXPECT_TRUE(h.room()->localParticipant().microphoneOn);
    EXPECT_TRUE(h.room()->hasCameraTrack());
}

TEST(TalkCallsMedia, DeviceSwitching)
{
    CallHarness h;
    // Cameras: an unknown one changes nothing; with the camera off the
    // choice is only stored.
    h.calls.selectCamera(QStringLiteral("nope"));
    h.settle();
    EXPECT_FALSE(h.defaults.contains(QStringLiteral("talk.camera")));
    h.calls.selectCamera(QStringLiteral("cam-usb"));
    h.settle();
    EXPECT_EQ(h.defaults.value(QStringLiteral("talk.camera")).toString(), QStringLiteral("cam-usb"));

    h.connectIncoming();
    // The choice made before the call reaches the room through its options, so no live switch is
    // needed.
    EXPECT_EQ(h.room()->options().cameraId, QStringLiteral("cam-usb"));
    h.calls.toggleCamera();
    h.settle();
    // With the camera on, the room has to switch first and the choice is stored only afterwards.
    // On failure the setting still names cam-usb, the camera in use.
    h.room()->failSwitch = RoomError::Kind::media;
    h.calls.selectCamera(QStringLiteral("cam-front"));
    h.settle();
    EXPECT_EQ(h.calls.notice(), L10n::Talk::Call::deviceFailed());
    EXPECT_EQ(h.defaults.value(QStringLiteral("talk.camera")).toString(), QStringLiteral("cam-usb"));
    h.room()->failSwitch.reset();
    h.calls.selectCamera(QStringLiteral("cam-front"));
    h.settle();
    // One entry for two attempts: the failed switch is not listed, nor is the choice made before
    // there was a room.
    EXPECT_EQ(h.room()->cameraSwitches(), QStringList{QStringLiteral("cam-front")});
    EXPECT_EQ(h.defaults.value(QStringLiteral("talk.camera")).toString(), QStringLiteral("cam-front"));

    // Audio: unknown ids change nothing, the default removes the choice,
    // a stored device that is gone stays stored.
    h.calls.selectAudioOutput(QStringLiteral("nope"));
    EXPECT_FALSE(h.defaults.contains(QStringLiteral("talk.audioOutput")));
    h.calls.selectAudioOutput(QStringLiteral("out-2"));
    EXPECT_EQ(h.audio.output(), QStringLiteral("out-2"));
    EXPECT_EQ(h.calls.currentOutputName(), QStringLiteral("Headphones"));
    EXPECT_EQ(h.defaults.value(QStringLiteral("talk.audioOutput")).toString(), QStringLiteral("out-2"));
    // No id means the system default. The key is removed rather than stored as an empty value, so
    // a later start finds no choice.
    h.calls.selectAudioOutput(std::nullopt);
    EXPECT_FALSE(h.defaults.contains(QStringLiteral("talk.audioOutput")));
    EXPECT_EQ(h.audio.output(), std::nullopt);
    h.calls.selectAudioInput(QStringLiteral("mic-1"));
    // The chosen microphone disappears. Restoring must then select nothing new, yet keep the
    // stored id so that the device can be used when it returns.
    h.audio.setInputs({{QStringLiteral("mic-0"), QStringLiteral("Built-in")}});
    const int choices = int(h.audio.inputChoices().size());
    h.calls.restoreAudioDevices();
    EXPECT_EQ(h.audio.inputChoices().size(), choices);
    EXPECT_EQ(h.defaults.value(QStringLiteral("talk.audioInput")).toString(), QStringLiteral("mic-1"));
    EXPECT_EQ(h.calls.audioOutputs().size(), 3);
    EXPECT_EQ(h.calls.audioOutputs().at(2).portName, QStringLiteral("Headphones"));
}

TEST(TalkCallsMedia, TilesPutTheUserFirstAndUseChatNames)
{
    CallHarness h;
    // The chat's names are noted before joining. They take precedence over the room's, so u2
    // appears as Aigerim and not as Room name.
    h.calls.noteNames(CallHarness::threadRecord());
    h.connectIncoming();
    h.room()->putRemote({QStringLiteral("u2"), QStringLiteral("Room name"), true, true, QStringLiteral("v2")});
    // Not in the chat, so the room's own name is used.
    h.room()->putRemote({QStringLiteral("u3"), QStringLiteral("Guest"), false, false, std::nullopt});
    // Someone with neither id nor name still gets a tile, with an empty name, and is not dropped
    // from the count.
    h.room()->putRemote({QString(), QString(), false, false, std::nullopt});
    h.settle();
    const QList<TalkCalls::Tile>& tiles = h.calls.tiles();
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles.at(0).name, L10n::Talk::you());
    EXPECT_EQ(tiles.at(0).id, QStringLiteral("me"));
    // Compares the whole tile: the camera track and the speaking mark have to come through
    // unchanged along with the chat name.
    EXPECT_EQ(tiles.at(1), (TalkCalls::Tile{QStringLiteral("u2"), QStringLiteral("Aigerim"), QStringLiteral("v2"), true, false}));
    EXPECT_EQ(tiles.at(2).name, QStringLiteral("Guest"));
    EXPECT_TRUE(tiles.at(2).muted);
    EXPECT_EQ(tiles.at(3).name, QString());
}

// ---- Rules ---------------------------------------------------------------------------

TEST(TalkCallRules, IdentifiersSizesAndTexts)
{
    // The 24 hex digits fill the identifier from the left and eight zeros complete it to 32.
    EXPECT_EQ(TalkCallRules::callUUID(QStringLiteral("65f0a1b2c3d4e5f601234567")),
              QUuid::fromString(QStringLiteral("65f0a1b2-c3d4-e5f6-0123-456700000000")));
    // The same text must give the same identifier each time, so that a call can be matched again
    // later.
    EXPECT_EQ(TalkCallRules::callUUID(QStringLiteral("65f0a1b2c3d4e5f601234567")),
              TalkCallRules::callUUID(QStringLiteral("65f0a1b2c3d4e5f601234567")));
    // Text that is not hex cannot be padded in this way, but it must still give a usable
    // identifier.
    EXPECT_FALSE(TalkCallRules::callUUID(QStringLiteral("not hex")).isNull());

    // Each size starts at its own height, with no rounding up: 539 stays at 360 lines and 719 at
    // 540.
    EXPECT_EQ(TalkCallRules::captureSize(539), QSize(640, 360));
    EXPECT_EQ(TalkCallRules::captureSize(540), QSize(960, 540));
    EXPECT_EQ(TalkCallRules::captureSize(719), QSize(960, 540));
    EXPECT_EQ(TalkCallRules::captureSize(720), QSize(1280, 720));

    // Wraps the error without throwing it. The parameter is taken by value with its real type,
    // which make_exception_ptr needs to keep the type.
    auto text = [](auto error) { return TalkCallRules::failureText(std::make_exception_ptr(error)); };
    EXPECT_EQ(text(ZazorClient::APIError(409, QStringLiteral("talk_answered"), {})), L10n::Talk::Call::answeredElsewhere());
    EXPECT_EQ(text(ZazorClient::APIError(410, QStringLiteral("talk_call_ended"), {})), L10n::Talk::Call::ended());
    // The same 409 as an answer elsewhere, but a different text: the service's code decides, not
    // the HTTP status.
    EXPECT_EQ(text(ZazorClient::APIError(409, QStringLiteral("talk_full"), {})), L10n::Talk::Call::full());
    EXPECT_EQ(text(ZazorClient::APIError(503, QStringLiteral("talk_busy"), {})), L10n::Talk::Call::busy());
    EXPECT_EQ(text(ZazorClient::APIError(500, QStringLiteral("other"), {})), L10n::Talk::Call::unavailable());
    // Anything that is not a service error, a room error included, reads as the general failure.
    EXPECT_EQ(text(std::runtime_error("socket")), L10n::Talk::Call::failed());
    EXPECT_EQ(text(RoomError(RoomError::Kind::refused)), L10n::Talk::Call::failed());
    EXPECT_EQ(TalkCallRules::failureKind(std::make_exception_ptr(RoomError(RoomError::Kind::timeout))),
              QStringLiteral("room timed out"));

    // The log line names the kind, never the message.
    const QString kind = TalkCallRules::failureKind(
        std::make_exception_ptr(ZazorClient::APIError(403, QStringLiteral("talk_full"), QStringLiteral("token abc"))));
    EXPECT_EQ(kind, QStringLiteral("service 403 talk_full"));

    // Whole minutes are shown as minutes, so 3600 s becomes 60; 90 s is not a whole number of
    // minutes and stays in seconds.
    EXPECT_EQ(TalkCallRules::durationText(3600), L10n::Talk::Recording::durationMinutes(60));
    EXPECT_EQ(TalkCallRules::durationText(90), L10n::Talk::Recording::durationSeconds(90));
}

}  // namespace talk_calls_test
