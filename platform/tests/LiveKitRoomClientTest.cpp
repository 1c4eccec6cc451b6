/*
 * Runs the media server's room client against a FakeSignalServer and checks both ends: the state
 * and people the client reports, and the requests the server recorded. Server fields such as join,
 * acceptTracks and answersPerOffer are set before connectTo, since they shape how the join and the
 * offers go. runTask carries an operation to its end, inBackground starts one and leaves its
 * ending in a shared Outcome, and waitFor turns the event loop until a condition holds. Tests that
 * publish tracks need real GStreamer elements and ask mediaElementsPresent first; those that only
 * join run without that check.
 */
#include "FakeSignalServer.h"

#include "platform/room/RoomEngineClient.h"
#include "platform/room/RoomError.h"
#include "platform/room/RoomModule.h"
#include "platform/room/RoomVideoSink.h"
#include "platform/room/plugin/GStreamerRuntime.h"
#include "platform/room/plugin/LiveKitRoomClient.h"

#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace livekit_room_client_test {

using Request = room::wire::SignalRequest;

// Sent as the access_token of the request's query. The log checks search for this very text, so it
// has to be one that no ordinary message would contain.
const QString token = QStringLiteral("token-that-must-stay-secret");

// Sleeps between its looks, so that the media threads keep the processor.
bool waitFor(const std::function<bool()>& done, int milliseconds = eventWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is looked at before the clock, so one that already holds returns without
    // turning the event loop. It runs at least twice, here and at the return, so it must not
    // change anything.
    while (!done() && clock.elapsed() < milliseconds) {
        // The nested loop handles the events of this thread during the wait; a plain sleep would
        // hold up the very signals and replies being waited for.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Gives the result for both ways out of the loop: with a limit of 100 ms, a turn begun at 95
    // ms ends at about 105 ms, and what came true during it still counts.
    return done();
}

// Covers the connection elements, the Opus and VP8 coders and the two test sources. An element
// that testMedia or a publication newly depends on belongs in this list, or the tests fail where
// they should be skipped.
bool mediaElementsPresent()
{
    return GStreamerRuntime::hasElements({"webrtcbin", "nicesrc", "nicesink", "dtlssrtpenc", "dtlssrtpdec", "opusenc",
                                          "opusdec", "rtpopuspay", "rtpopusdepay", "audiotestsrc", "level", "vp8enc",
                                          "vp8dec", "videotestsrc"});
}

// A room on the media server as the program holds one: the engine behind
// the client that forwards to it.
class LiveRoom : public RoomEngineClient {
public:
    // The lambda holds options and media by reference, and the tests pass temporaries for both, so
    // it may run only while this constructor does.
    LiveRoom(const RoomClient::Options& options, const LiveKitRoomClient::Media& media)
        : RoomEngineClient([&](RoomEngine::Events& events) {
              return std::make_unique<LiveKitRoomClient>(options, media, events);
          })
    {
    }
};

// Test media: a tone for the microphone, a test picture for the camera,
// silence for the speaker, all on loopback.
LiveKitRoomClient::Media testMedia(std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    LiveKitRoomClient::Media media;
    media.microphone = [] {
        GstElement* tone = gst_element_factory_make("audiotestsrc", nullptr);
        // A live source makes its buffers at the pace of the clock, as a microphone does. Half
        // volume puts the peak about 6 dB below full scale, well above the -20 that the publishing
        // test waits to hear.
        g_object_set(tone, "is-live", TRUE, "volume", 0.5, nullptr);
        return tone;
    };
    // The argument is ignored: whatever camera is asked for, the same test picture comes.
    media.camera = [](const std::optional<QString>&) {
        GstElement* picture = gst_element_factory_make("videotestsrc", nullptr);
        g_object_set(picture, "is-live", TRUE, nullptr);
        return picture;
    };
    media.loopbackOnly = true;
    // Tests that expect a time-out pass a short limit (500 ms for the failed joins); those that
    // must not meet one pass a long limit.
    media.answerTimeout = timeout;
    return media;
}

// Builds someone active in the room with one microphone track, whose sid is derived from the
// person's: "PA_bob" gets "TR_PA_bob". Callers change the state or add tracks afterwards to tell
// of a departure or a camera.
room::wire::ParticipantInfo person(const char* sid, const char* identity, const char* name, bool micOn)
{
    room::wire::ParticipantInfo info;
    info.set_sid(sid);
    info.set_identity(identity);
    info.set_name(name);
    info.set_state(room::wire::ParticipantInfo::ACTIVE);
    auto* mic = info.add_tracks();
    mic->set_sid(std::string("TR_") + sid);
    mic->set_type(room::wire::AUDIO);
    mic->set_source(room::wire::MICROPHONE);
    // A microphone that is off is a muted track, not a missing one.
    mic->set_muted(!micOn);
    return info;
}

// How an operation started in the background ended; shared, so that one
// ending after a failed check finds it still there.
struct Outcome {
    // Set last, after any failure is stored: once it is true, an empty failure means the operation
    // succeeded.
    bool done = false;
    std::optional<RoomError::Kind> failure;
};

// Starts the operation without waiting for it, so that a test can start a second one, or end the
// room, while the first is still under way.
std::shared_ptr<Outcome> inBackground(QCoro::Task<> operation)
{
    auto outcome = std::make_shared<Outcome>();
    // The task and the outcome are parameters, not captures: a coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object, which is gone at the end of this
    // statement, long before a waiting operation resumes.
    [](QCoro::Task<> operation, std::shared_ptr<Outcome> outcome) -> QCoro::Task<> {
        try {
            co_await std::move(operation);
        } catch (const RoomError& error) {
            outcome->failure = error.kind();
        }
        // Reached after success or a RoomError only. Any other exception leaves done false, and
        // the test then fails when its wait for allDone runs out.
        outcome->done = true;
    }(std::move(operation), outcome);
    return outcome;
}

bool allDone(const QList<std::shared_ptr<Outcome>>& outcomes)
{
    return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& outcome) { return outcome->done; });
}

// The action and the reconnect flag are set apart from each other, so that a test can send the
// mixed case: DISCONNECT as the action, yet with a reconnect allowed.
room::wire::SignalResponse leaveMessage(room::wire::DisconnectReason reason, room::wire::LeaveRequest::Action action,
                                        bool canReconnect = false)
{
    room::wire::SignalResponse response;
    response.mutable_leave()->set_reason(reason);
    response.mutable_leave()->set_action(action);
    response.mutable_leave()->set_can_reconnect(canReconnect);
    return response;
}

// Counts over the server's whole life, across connections: a microphone published before a break
// and again after the rejoin makes 2.
int addedTracks(const FakeSignalServer& server, room::wire::TrackSource source)
{
    const auto added = server.requestsOf(Request::kAddTrack);
    return int(std::count_if(added.begin(), added.end(),
                             [&](const Request& request) { return request.add_track().source() == source; }));
}

// Every message logged while it lives, so that a test can show that no
// address or token was written.
class LogCapture {
public:
    LogCapture()
    {
        // The list is static and outlives each capture, so what an earlier test logged has to go
        // first. For the same reason only one capture may live at a time.
        lines().clear();
        // Turns on the room categories down to their debug messages, so that the secrecy checks
        // see the most talkative log.
        QLoggingCategory::setFilterRules(QStringLiteral("app.zazor.client.room*=true"));
        // Qt takes a plain function pointer here, so the lambda can capture nothing and reaches
        // the list through the static lines(). Messages are kept and not passed on to the previous
        // handler.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines().append(text);
        });
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }
    bool mentions(const QString& text) const
    {
        return std::any_of(lines().begin(), lines().end(), [&](const QString& line) { return line.contains(text); });
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST(LiveKitRoomClient, JoinsFollowsThePeopleOfTheRoomAndLeaves)
{
    LogCapture log;
    FakeSignalServer server;
    server.join.mutable_participant()->set_name("Me");
    *server.join.add_other_participants() = person("PA_bob", "bob", "Bob", true);
    LiveRoom room({}, testMedia());
    QList<RoomClient::State> states;
    // Connected before the join, because the change to connecting happens during it.
    QObject::connect(&room, &RoomClient::stateChanged, [&](RoomClient::State s) { states.append(s); });

    runTask(room.connectTo(server.roomUrl(), token));

    const QUrlQuery query(server.requestUrl());
    EXPECT_EQ(server.requestUrl().path(), QStringLiteral("/rtc"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("access_token")), token);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("auto_subscribe")), QStringLiteral("1"));
    EXPECT_FALSE(query.queryItemValue(QStringLiteral("protocol")).isEmpty());
    EXPECT_EQ(states, (QList<RoomClient::State>{RoomClient::State::connecting, RoomClient::State::connected}));
    EXPECT_EQ(room.localParticipant().identity, QStringLiteral("me"));
    EXPECT_FALSE(room.localParticipant().microphoneOn);
    ASSERT_EQ(room.remoteParticipants().size(), 1);
    EXPECT_EQ(room.remoteParticipants()[0].name, QStringLiteral("Bob"));
    EXPECT_TRUE(room.remoteParticipants()[0].microphoneOn);

    // Speakers, a newcomer, a mute and a departure, as the server tells them.
    int changes = 0;
    QObject::connect(&room, &RoomClient::participantsChanged, [&] { ++changes; });
    room::wire::SignalResponse speakers;
    // Speakers are named by sid alone, Bob and the local participant in one message; the client
    // has to sort out which of them is itself.
    auto* bobSpeaks = speakers.mutable_speakers_changed()->add_speakers();
    bobSpeaks->set_sid("PA_bob");
    bobSpeaks->set_active(true);
    auto* meSpeaks = speakers.mutable_speakers_changed()->add_speakers();
    meSpeaks->set_sid("PA_me");
    meSpeaks->set_active(true);
    server.send(speakers);
    // Carol is named first and Bob's entry says nothing of speaking. The checks below expect Bob
    // still first in the list and still speaking, so an update has to be merged into what is
    // known, not put in its place.
    room::wire::SignalResponse update;
    *update.mutable_update()->add_participants() = person("PA_carol", "carol", "Carol", false);
    *update.mutable_update()->add_participants() = person("PA_bob", "bob", "Bob", false);
    server.send(update);
    // One change at least for each of the two messages; further signals are allowed, so the count
    // is a lower bound.
    ASSERT_TRUE(waitFor([&] { return changes >= 2; }));
    auto remotes = room.remoteParticipants();
    ASSERT_EQ(remotes.size(), 2);
    EXPECT_EQ(remotes[0].identity, QStringLiteral("bob"));
    EXPECT_TRUE(remotes[0].speaking);
    EXPECT_FALSE(remotes[0].microphoneOn);
    EXPECT_EQ(remotes[1].identity, QStringLiteral("carol"));
    EXPECT_FALSE(remotes[1].speaking);
    EXPECT_TRUE(room.localParticipant().speaking);

    room::wire::SignalResponse gone;
    // A departure is told by the state DISCONNECTED, not by absence: Carol is not named in this
    // update and has to stay.
    auto bobLeft = person("PA_bob", "bob", "Bob", false);
    bobLeft.set_state(room::wire::ParticipantInfo::DISCONNECTED);
    *gone.mutable_update()->add_participants() = bobLeft;
    server.send(gone);
    ASSERT_TRUE(waitFor([&] { return room.remoteParticipants().size() == 1; }));
    EXPECT_EQ(room.remoteParticipants()[0].identity, QStringLiteral("carol"));

    runTask(room.disconnectFrom());
    EXPECT_EQ(room.state(), RoomClient::State::disconnected);
    // The server sees the closing some time after the client's task has ended, so its record is
    // read only once the client is gone.
    ASSERT_TRUE(waitFor([&] { return server.clientGone(); }));
    const auto leaves = server.requestsOf(Request::kLeave);
    ASSERT_EQ(leaves.size(), 1);
    EXPECT_EQ(leaves[0].leave().reason(), room::wire::CLIENT_INITIATED);
    // A second disconnect must send nothing: the count of requests is taken before it and compared
    // after it.
    const auto sent = server.requests().size();
    runTask(room.disconnectFrom());
    EXPECT_EQ(server.requests().size(), sent);

    EXPECT_FALSE(log.mentions(token));
    EXPECT_FALSE(log.mentions(QString::number(server.roomUrl().port())));
}

// The program's rooms come from the room module: its signals and its
// failures cross into the program as a room of its own would give them.
TEST(LiveKitRoomClient, ARoomFromTheModuleJoinsLeavesAndFailsByKind)
{
    FakeSignalServer server;
    *server.join.add_other_participants() = person("PA_bob", "bob", "Bob", true);
    // Rooms from this factory use the media of the module, not testMedia, so this test joins and
    // leaves but publishes nothing.
    const RoomClient::Factory rooms = RoomModule::factory();
    const std::unique_ptr<RoomClient> room = rooms({});
    ASSERT_NE(room, nullptr);
    QList<RoomClient::State> states;
    QObject::connect(room.get(), &RoomClient::stateChanged, [&](RoomClient::State s) { states.append(s); });

    runTask(room->connectTo(server.roomUrl(), token));
    EXPECT_EQ(states, (QList<RoomClient::State>{RoomClient::State::connecting, RoomClient::State::connected}));
    ASSERT_EQ(room->remoteParticipants().size(), 1);
    EXPECT_EQ(room->remoteParticipants()[0].name, QStringLiteral("Bob"));
    runTask(room->disconnectFrom());
    EXPECT_EQ(states.last(), RoomClient::State::disconnected);
    ASSERT_TRUE(waitFor([&] { return server.clientGone(); }));

    // A second room of the same factory. Its failure has to arrive as a RoomError with its kind
    // intact; an exception of another type would pass the catch below and fail the test.
    const std::unique_ptr<RoomClient> unreachable = rooms({});
    try {
        runTask(unreachable->connectTo(QUrl(QStringLiteral("ws://127.0.0.1:1")), token));
        ADD_FAILURE() << "joined a room nobody serves";
    } catch (const RoomError& error) {
        EXPECT_EQ(error.kind(), RoomError::Kind::unreachable);
    }
}

TEST(LiveKitRoomClient, AFailedJoinNamesItsKindAndLeavesTheRoomDisconnected)
{
    struct Case {
        const char* name;
        std::optional<FakeSignalServer::OnJoin> onJoin;  // none: nobody listens
        RoomError::Kind expected;
    };
    const Case cases[] = {
        {"nobody listens", std::nullopt, RoomError::Kind::unreachable},
        {"closed before the join", FakeSignalServer::OnJoin::close, RoomError::Kind::unreachable},
        {"refused with a leave", FakeSignalServer::OnJoin::refuse, RoomError::Kind::refused},
        {"never answered", FakeSignalServer::OnJoin::ignore, RoomError::Kind::timeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        QUrl address;
        // Declared before the room, so that the room is destroyed first and still has its server
        // while it closes.
        std::unique_ptr<FakeSignalServer> server;
        if (c.onJoin) {
            server = std::make_unique<FakeSignalServer>();
            server->onJoin = *c.onJoin;
            address = server->roomUrl();
        } else {
            FakeSignalServer closed;
            address = closed.roomUrl();  // its port is free again below
        }
        // The short limit is what ends the "never answered" case.
        LiveRoom room({}, testMedia(std::chrono::milliseconds(500)));
        // Stays empty if the join succeeds, and then differs from every expected kind, so an
        // unexpected success fails the check without a branch of its own.
        std::optional<RoomError::Kind> failure;
        try {
            runTask(room.connectTo(address, token));
        } catch (const RoomError& error) {
            failure = error.kind();
        }
        EXPECT_EQ(failure, c.expected);
        EXPECT_EQ(room.state(), RoomClient::State::disconnected);
        if (server) {
            EXPECT_TRUE(waitFor([&] { return server->clientGone(); })) << "the connection was left open";
        }
        EXPECT_FALSE(log.mentions(token));
        // The port stands for the address: it tells this server from others, while the loopback
        // host is the same for all.
        EXPECT_FALSE(log.mentions(QString::number(address.port())));
    }

    // An address that is no web address is never opened.
    LiveRoom room({}, testMedia());
    // Only the type of the failure is checked here, not its kind.
    EXPECT_THROW(runTask(room.connectTo(QUrl(QStringLiteral("file:///etc/passwd")), token)), RoomError);
}

TEST(LiveKitRoomClient, AServerLeaveOrALostConnectionEndsTheRoomUnlessItCanJoinAgain)
{
    if (!mediaElementsPresent())
        GTEST_SKIP() << "GStreamer's webrtcbin or an element it needs is not installed: media path not tested";
    using Leave = room::wire::LeaveRequest;
    struct Case {
        const char* name;
        // Run once the room is joined and its microphone is on.
        std::function<void(FakeSignalServer&)> breakOff;
        bool rejoins;
        // The signal connections the server took, the first join's included.
        int connections;
    };
    const Case cases[] = {
        {"leave to disconnect",
         [](FakeSignalServer& server) { server.send(leaveMessage(room::wire::ROOM_DELETED, Leave::DISCONNECT)); },
         false, 1},
        {"leave to resume",
         [](FakeSignalServer& server) { server.send(leaveMessage(room::wire::MIGRATION, Leave::RESUME)); }, true, 2},
        {"leave to reconnect",
         [](FakeSignalServer& server) { server.send(leaveMessage(room::wire::STATE_MISMATCH, Leave::RECONNECT)); },
         true, 2},
        {"leave of a server that only says a reconnect is welcome",
         [](FakeSignalServer& server) {
             // The action alone would end the room; the reconnect flag has to outweigh it.
             server.send(leaveMessage(room::wire::SERVER_SHUTDOWN, Leave::DISCONNECT, true));
         },
         true, 2},
        {"lost signal connection", [](FakeSignalServer& server) { server.dropClient(); }, true, 2},
        {"lost signal connection, the rejoin refused",
         [](FakeSignalServer& server) {
             // Set before the connection is dropped: the first rejoin follows without a pause and
             // has to meet the refusal already.
             server.onJoin = FakeSignalServer::OnJoin::refuse;
             server.dropClient();
         },
         false, 2},
        {"lost signal connection, every rejoin closed",
         [](FakeSignalServer& server) {
             server.onJoin = FakeSignalServer::OnJoin::close;
             server.dropClient();
         },
         false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSignalServer server;
        auto media = testMedia();
        // Three pauses allow three rejoins, the first at once. When every rejoin is closed, the
        // server counts 1 + 3 = 4 connections; a refusal ends the attempts at the first, 1 + 1 =
        // 2.
        media.rejoinPauses = {std::chrono::milliseconds(0), std::chrono::milliseconds(50),
                              std::chrono::milliseconds(50)};
        LiveRoom room({}, media);
        runTask(room.connectTo(server.roomUrl(), token));
        runTask(room.setMicrophoneEnabled(true));
        // Collected only from here on, so the list holds the changes caused by the break and not
        // those of the first join.
        QList<RoomClient::State> states;
        QObject::connect(&room, &RoomClient::stateChanged, [&](RoomClient::State s) { states.append(s); });

        c.breakOff(server);
        // Connected alone is not enough: the microphone is published again after the rejoin, and
        // the track count below is right only once that is done.
        const auto settled = [&] {
            return room.state() == RoomClient::State::disconnected ||
                   (room.state() == RoomClient::State::connected && room.localParticipant().microphoneOn);
        };
        // Right after breakOff the room is still connected with its microphone on, so settled()
        // would hold before anything happened; the first state change rules that out.
        ASSERT_TRUE(waitFor([&] { return !states.isEmpty() && settled(); }));
        EXPECT_EQ(server.connections(), c.connections);
        if (c.rejoins) {
            // Reconnecting until joined again, never ended (the new media may
            // report a passing failure of their own on a loaded machine).
            EXPECT_TRUE(states.contains(RoomClient::State::reconnecting));
            EXPECT_EQ(states.last(), RoomClient::State::connected);
            EXPECT_FALSE(states.contains(RoomClient::State::disconnected));
            // The microphone that was on is published again on the new connection.
            EXPECT_EQ(addedTracks(server, room::wire::MICROPHONE), 2);
            EXPECT_TRUE(room.localParticipant().microphoneOn);
            EXPECT_EQ(QUrlQuery(server.requestUrl()).queryItemValue(QStringLiteral("access_token")), token);
        } else {
            EXPECT_EQ(states.last(), RoomClient::State::disconnected);
            EXPECT_FALSE(room.localParticipant().microphoneOn);
            // Nothing can be published into a room that ended.
            EXPECT_THROW(runTask(room.setMicrophoneEnabled(true)), RoomError);
        }
        // Where the room has already ended, this is a disconnect of a disconnected room, which has
        // to return without an error.
        runTask(room.disconnectFrom());
    }
}

TEST(LiveKitRoomClient, SwitchesThatOverlapEndAsTheLastOneAsked)
{
    if (!mediaElementsPresent())
        GTEST_SKIP() << "GStreamer's webrtcbin or an element it needs is not installed: media path not tested";
    enum class Switch { microphoneOn, microphoneOff, cameraOn };
    struct Case {
        const char* name;
        QList<Switch> switches;  // all started at once
        int microphones, cameras;  // tracks announced
        bool microphoneOn, cameraOn;
    };
    // Overlapping switches of one device share one track: two clicks announce 1 microphone, not 2.
    // On and at once off also announces 1, and ends with the microphone off.
    const Case cases[] = {
        {"a double click on the microphone", {Switch::microphoneOn, Switch::microphoneOn}, 1, 0, true, false},
        {"microphone on and at once off", {Switch::microphoneOn, Switch::microphoneOff}, 1, 0, false, false},
        {"microphone and camera together", {Switch::microphoneOn, Switch::cameraOn}, 1, 1, true, true},
        {"a double click on the camera", {Switch::cameraOn, Switch::cameraOn}, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSignalServer server;
        LiveRoom room({}, testMedia());
        runTask(room.connectTo(server.roomUrl(), token));
        QList<std::shared_ptr<Outcome>> outcomes;
        // None of these is waited for here, so a later switch is asked for while an earlier one
        // may still be waiting for the server.
        for (const Switch s : c.switches)
            outcomes.append(inBackground(s == Switch::cameraOn ? room.setCameraEnabled(true)
                                                               : room.setMicrophoneEnabled(s == Switch::microphoneOn)));
        ASSERT_TRUE(waitFor([&] { return allDone(outcomes); }));
        // A switch overtaken by a later one has to end without an error too, not only the last.
        for (const auto& outcome : outcomes)
            EXPECT_EQ(outcome->failure, std::nullopt);
        EXPECT_EQ(addedTracks(server, room::wire::MICROPHONE), c.microphones);
        EXPECT_EQ(addedTracks(server, room::wire::CAMERA), c.cameras);
        EXPECT_EQ(room.localParticipant().microphoneOn, c.microphoneOn);
        EXPECT_EQ(room.hasCameraTrack(), c.cameraOn);
        runTask(room.disconnectFrom());
    }
}

TEST(LiveKitRoomClient, ARepeatedAnswerIsTakenOnceAndTheNextOfferWaitsForItsOwn)
{
    if (!mediaElementsPresent())
        GTEST_SKIP() << "GStreamer's webrtcbin or an element it needs is not installed: media path not tested";
    FakeSignalServer server;
    // The spare answer to the microphone's offer may arrive when the camera's offer is already
    // out. Taken for the camera's own, it would describe a session without the video track.
    server.answersPerOffer = 2;
    LiveRoom room({}, testMedia());
    runTask(room.connectTo(server.roomUrl(), token));
    runTask(room.setMicrophoneEnabled(true));
    runTask(room.setCameraEnabled(true));
    // One offer for each track: the repeated answers must not cause another.
    EXPECT_EQ(server.requestsOf(Request::kOffer).size(), 2);
    EXPECT_TRUE(room.localParticipant().microphoneOn);
    EXPECT_TRUE(room.hasCameraTrack());
    EXPECT_TRUE(waitFor([&] { return server.trackKindsHeard().contains(QStringLiteral("video")); }));
    runTask(room.disconnectFrom());
}

TEST(LiveKitRoomClient, PublicationsWaitingWhenTheRoomEndsStopWithoutTouchingItsMedia)
{
    if (!mediaElementsPresent())
        GTEST_SKIP() << "GStreamer's webrtcbin or an element it needs is not installed: media path not tested";
    enum class Ending { serverLeave, disconnect, drop };
    struct Case {
        const char* name;
        // False holds both publications at an earlier point: their tracks are announced but not
        // accepted, so no offer is waited for.
        bool acceptTracks;
        Ending ending;
    };
    const Case cases[] = {
        // The microphone's offer waits for an answer, the camera's for its turn.
        {"server leave while an offer waits", true, Ending::serverLeave},
        {"server leave while the tracks wait to be accepted", false, Ending::serverLeave},
        {"disconnect while an offer waits", true, Ending::disconnect},
        {"room dropped while an offer waits", true, Ending::drop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSignalServer server;
        server.acceptTracks = c.acceptTracks;
        // With no answers, the first offer stays open for as long as the room lives, and the
        // second publication stays behind it.
        server.answersPerOffer = 0;
        // Long enough that nothing here ends by a time-out, on a machine under
        // any load (three seconds were outlasted under the sanitizers).
        auto room = std::make_unique<LiveRoom>(RoomClient::Options{},
                                               testMedia(std::chrono::milliseconds(eventWaitMs)));
        runTask(room->connectTo(server.roomUrl(), token));
        const QList<std::shared_ptr<Outcome>> outcomes{inBackground(room->setMicrophoneEnabled(true)),
                                                       inBackground(room->setCameraEnabled(true))};
        // The ending must not come before both publications are really waiting: both tracks are
        // announced and, where they are accepted, the first offer is out.
        ASSERT_TRUE(waitFor([&] {
            return server.requestsOf(Request::kAddTrack).size() == 2 &&
                   (!c.acceptTracks || !server.requestsOf(Request::kOffer).isEmpty());
        }));
        switch (c.ending) {
        case Ending::serverLeave:
            server.send(leaveMessage(room::wire::ROOM_DELETED, room::wire::LeaveRequest::DISCONNECT));
            break;
        case Ending::disconnect:
            runTask(room->disconnectFrom());
            break;
        case Ending::drop:
            // The room goes while two of its operations are suspended. They still have to finish,
            // and their outcomes can be read afterwards because the test shares them.
            room.reset();
            break;
        }
        ASSERT_TRUE(waitFor([&] { return allDone(outcomes); }));
        for (const auto& outcome : outcomes)
            EXPECT_EQ(outcome->failure, RoomError::Kind::closed);
        // Null after the drop, where there is no room left to ask.
        if (room) {
            EXPECT_EQ(room->state(), RoomClient::State::disconnected);
            EXPECT_FALSE(room->localParticipant().microphoneOn);
            EXPECT_FALSE(room->hasCameraTrack());
        }
        // Nothing that was waiting offers again afterwards.
        const auto offers = server.requestsOf(Request::kOffer).size();
        // Turns the event loop, so that a late offer would be sent and recorded. The count is
        // compared with the one before, not with zero, since the accepted cases have one offer out
        // already.
        QTest::qWait(200);
        EXPECT_EQ(server.requestsOf(Request::kOffer).size(), offers);
    }
}

TEST(LiveKitRoomClient, DroppingTheRoomMidCallTellsTheServerAndClosesTheConnection)
{
    FakeSignalServer server;
    auto room = std::make_unique<LiveRoom>(RoomClient::Options{}, testMedia());
    runTask(room->connectTo(server.roomUrl(), token));
    // No disconnectFrom first: the destructor alone has to send the leave and close the
    // connection.
    room.reset();
    EXPECT_TRUE(waitFor([&] { return server.clientGone(); }));
    // Read after the connection has closed, when a leave sent before the closing has arrived.
    // Exactly one is expected.
    EXPECT_EQ(server.requestsOf(Request::kLeave).size(), 1);
}

TEST(LiveKitRoomClient, PublishesMicrophoneAndCameraThatTheServerReceivesAndAnswersItsOffer)
{
    // Fails where the other media tests skip, so that a machine lacking the elements cannot pass
    // with the media path untried.
    ASSERT_TRUE(mediaElementsPresent()) << "GStreamer's webrtcbin or an element it needs is not installed";
    FakeSignalServer server;
    LiveRoom room({}, testMedia());
    runTask(room.connectTo(server.roomUrl(), token));

    runTask(room.setMicrophoneEnabled(true));
    const auto added = server.requestsOf(Request::kAddTrack);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].add_track().type(), room::wire::AUDIO);
    EXPECT_EQ(added[0].add_track().source(), room::wire::MICROPHONE);
    EXPECT_EQ(server.requestsOf(Request::kOffer).size(), 1);
    EXPECT_TRUE(room.localParticipant().microphoneOn);
    // Publishing ends before the sound has travelled, so the level is waited for. Above -20 counts
    // as the tone and below -60, further down, as silence; the gap keeps the two apart.
    EXPECT_TRUE(waitFor([&] { return server.heard() > -20; }))
        << "server heard " << server.heard() << " on " << server.trackKindsHeard().join(QLatin1Char(',')).toStdString();

    // Muting is told to the server and silences the track.
    runTask(room.setMicrophoneEnabled(false));
    ASSERT_TRUE(waitFor([&] { return !server.requestsOf(Request::kMute).isEmpty(); }));
    const auto mutes = server.requestsOf(Request::kMute);
    ASSERT_EQ(mutes.size(), 1);
    // The mute has to name the sid the server gave the track, TR_1 for the first one accepted, not
    // an id of the client's own.
    EXPECT_EQ(mutes[0].mute().sid(), "TR_1");
    EXPECT_TRUE(mutes[0].mute().muted());
    EXPECT_FALSE(room.localParticipant().microphoneOn);
    EXPECT_TRUE(waitFor([&] { return server.heard() < -60; })) << "server heard " << server.heard();

    // The camera adds a VP8 track and a second offer.
    runTask(room.setCameraEnabled(true));
    // The muted microphone keeps its track, so the camera comes second: two requests in all, and
    // the sid TR_2.
    const auto addedAgain = server.requestsOf(Request::kAddTrack);
    ASSERT_EQ(addedAgain.size(), 2);
    EXPECT_EQ(addedAgain[1].add_track().source(), room::wire::CAMERA);
    EXPECT_EQ(addedAgain[1].add_track().width(), 640u);
    EXPECT_EQ(room.localParticipant().cameraTrack, QStringLiteral("TR_2"));
    EXPECT_TRUE(room.hasCameraTrack());
    EXPECT_TRUE(waitFor([&] { return server.trackKindsHeard().contains(QStringLiteral("video")); }));
    // Switching the camera off is told as a mute as well, which makes the second after the
    // microphone's.
    runTask(room.setCameraEnabled(false));
    EXPECT_FALSE(room.hasCameraTrack());
    EXPECT_TRUE(waitFor([&] { return server.requestsOf(Request::kMute).size() == 2; }));

    // The server's offer on the receiving connection is answered and
    // connects; the remote camera's frames reach the sink shown for it.
    struct CountingSink final : RoomVideoSink {
        int frames = 0;
        QSize frameSize;
        void showVideoFrame(const QImage& frame) override
        {
            ++frames;
            frameSize = frame.size();
        }
    } sink;
    // Attached before the room has heard of the track: the client has to keep the sink by the
    // track's sid until Bob's update names it.
    room.attachVideo(QStringLiteral("TR_bob_camera"), &sink);
    server.offerTone(true);
    // The offer's text is needed below, as only it tells which mid the video section was given.
    ASSERT_TRUE(waitFor([&] { return !server.lastOffer().isEmpty(); }));
    auto bob = person("PA_bob", "bob", "Bob", true);
    auto* camera = bob.add_tracks();
    camera->set_sid("TR_bob_camera");
    camera->set_type(room::wire::VIDEO);
    camera->set_source(room::wire::CAMERA);
    const QStringList offered = server.lastOffer().split(QLatin1Char('\n'));
    // The mid ties a media section of the offer to Bob's camera track. Dropping the six characters
    // of "a=mid:" turns a line such as "a=mid:video1" into "video1", and trimming removes the
    // carriage return left by the split.
    for (const QString& line : offered)
        if (line.startsWith(QLatin1String("a=mid:video")))
            camera->set_mid(line.mid(6).trimmed().toStdString());
    room::wire::SignalResponse update;
    *update.mutable_update()->add_participants() = bob;
    server.send(update);
    EXPECT_TRUE(waitFor([&] { return !server.requestsOf(Request::kAnswer).isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return server.toneConnected(); }));
    ASSERT_TRUE(waitFor([&] { return room.remoteParticipants().size() == 1; }));
    EXPECT_EQ(room.remoteParticipants()[0].cameraTrack, QStringLiteral("TR_bob_camera"));
    EXPECT_TRUE(waitFor([&] { return sink.frames > 0; }));
    EXPECT_EQ(sink.frameSize, QSize(320, 240));
    // A sink that no longer shows the track cannot take it from the one that does.
    CountingSink replaced;
    // This sink was never attached, so detaching it must leave the one in place alone.
    room.detachVideo(QStringLiteral("TR_bob_camera"), &replaced);
    // Counted after the detach, so that only frames arriving later can satisfy the wait.
    const int shown = sink.frames;
    EXPECT_TRUE(waitFor([&] { return sink.frames > shown; }));

    runTask(room.disconnectFrom());
    EXPECT_TRUE(waitFor([&] { return server.clientGone(); }));
}

}  // namespace livekit_room_client_test
