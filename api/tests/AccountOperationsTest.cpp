/*
 * Checks account, device, onboarding and settings calls, then the stream of realtime signals.
 * Fixture tests queue an answer, run a call and compare the last recorded request, so the answer
 * has to be queued first and the request inspected before another call replaces it. Tests about
 * tokens, streaming and dropped connections run a client over QtHttpTransport against a local
 * server instead, because they look at what really goes over the connection.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/account/DeviceCatalog.h"
#include "api/account/DeviceRegistration.h"
#include "api/account/OnboardingFlowState.h"
#include "api/account/RealtimeSignalStream.h"
#include "api/account/SurfaceSettings.h"
#include "api/account/SurfaceSettingsUpdate.h"
#include "api/account/TranslationBundle.h"
#include "api/client/EventReader.h"
#include "api/client/TransportError.h"
#include "api/records/HintsState.h"
#include "api/records/OnboardingState.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

namespace account_operations_test {

using namespace zazor_client_test;

class AccountOperations : public OnDeviceClientTest {};

TEST_F(AccountOperations, RequestShapes)
{
    const QByteArray onboarding = R"({"completed":[],"pending":["name"]})";
    answer(onboarding);
    EXPECT_EQ(run(client.onboarding()).pending, QList<QString>{"name"});
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/onboarding");

    answer(onboarding);
    run(client.resumeOnboarding());
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/onboarding/resume");

    // Two answers are queued for two calls and taken in order: the first confirms the onboarding
    // decision, the second holds the aliases.
    answer(R"({"saved":true})");
    answer(R"({"aliases":["b","a"]})");
    run(client.answerOnboardingFlow("s1", "done", "r1"));
    EXPECT_EQ(body(), QJsonObject({{"id", "s1"}, {"decision", "done"}, {"revision", "r1"}}));
    // The service's order is kept: "b" stays before "a".
    EXPECT_EQ(run(client.mergedAccountAliases()), (QStringList{"b", "a"}));
    EXPECT_EQ(target(), "https://api.example.test/api/v1/account/merge");
    EXPECT_EQ(body(), QJsonObject({{"action", "aliases"}}));

    answer(R"({"deleted":true})");
    // The slash in the id has to be escaped as %2F; left alone it would split the id into two path
    // segments.
    run(client.unregisterDevice("dev/1"));
    EXPECT_EQ(last().method, "DELETE");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/devices/dev%2F1");

    answer(R"({"seen":["reentry"],"disabled":false})");
    run(client.seeHint("reentry"));
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/hints/reentry");

    answer(R"({"modules":["finance"]})");
    EXPECT_EQ(run(client.myModules()), QStringList{"finance"});
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/modules");
}

TEST_F(AccountOperations, OnboardingFlowAsksForTheShownKinds)
{
    answer(R"({"schemaVersion":1,"revision":"r","compatible":true,"aiReady":false,"finished":false,
               "screens":[{"id":"a","kind":"profile_name","phase":"later","state":"pending"},
                          {"id":"i1","kind":"info","phase":"later","state":"deferred"},
                          {"id":"c","kind":"country","phase":"later","state":"done"},
                          {"id":"f","kind":"first_request","phase":"later","state":"pending"}]})");
    const OnboardingFlowState flow = run(client.onboardingFlow("ru"));
    // The commas between the kinds are escaped as %2C, and the kinds keep a fixed order, which
    // this exact comparison pins down.
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/onboarding/flow?kinds=ai_offer%2Cfirst_request%2C"
                        "profile_name%2Ccountry%2Cavatar%2Ccircle%2Cinfo&locale=ru&platform=macos&schemaVersion=1");
    // Of the four screens two remain. The pending profile_name screen appears as "name", not as
    // its id "a", while the deferred info screen appears under its own id "i1". The country is
    // done, and first_request is left out although it is pending and has the phase "later".
    EXPECT_EQ(flow.laterSteps(), (QStringList{"name", "i1"}));
    EXPECT_EQ(OnboardingFlowState::fromJson(flow.toJson()), flow);

    // This answer lacks aiReady, which is enough to fail the call; the flag is not taken as false.
    answer(R"({"schemaVersion":1,"revision":"r","compatible":true,"finished":false,"screens":[]})");
    EXPECT_THROW(run(client.onboardingFlow("ru")), ZazorClient::TransportError);
}

TEST_F(AccountOperations, RegistrationCarriesNullsAndTheClientsPlatform)
{
    // An empty deviceId still completes the registration; run would throw otherwise and fail the
    // test.
    answer(R"({"deviceId":""})");
    DeviceRegistration registration;
    registration.locale = QStringLiteral("en");
    run(client.registerDevice("d1", registration));
    EXPECT_EQ(last().method, "PUT");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/devices/d1");
    // Only the locale was set here. The unset token and times go out as explicit nulls, unlike the
    // settings update below, where unset fields have no key.
    EXPECT_EQ(body(), QJsonObject({{"platform", "macos"},
                                   {"pushToken", QJsonValue::Null},
                                   {"pushEnvironment", "production"},
                                   {"locale", "en"},
                                   {"localScheduledUntil", QJsonValue::Null},
                                   {"syncedAt", QJsonValue::Null}}));
}

TEST_F(AccountOperations, SettingsUpdateSendsOnlyWhatIsSet)
{
    const QByteArray surface = R"({"surface":"macos","notifications":{},"behavior":{"badge":true}})";
    answer(surface);
    SurfaceSettingsUpdate update;
    // Cleared is a third state beside unset and a value: it sends "locale": null, while fields
    // that were never touched stay out of the body.
    update.locale = SurfaceSettingsUpdate::Cleared{};
    const SurfaceSettings answered = run(client.updateSettings("macos", update));
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/settings/macos");
    EXPECT_EQ(body(), QJsonObject({{"locale", QJsonValue::Null}}));
    EXPECT_FALSE(answered.updatedAt.has_value());
    EXPECT_EQ(answered.behavior.value("badge"), true);

    answer(surface);
    SurfaceSettingsUpdate more;
    more.theme = ThemeMode::dark;
    more.summaryAt = 540;
    more.timeZone = QStringLiteral("Asia/Almaty");
    run(client.updateSettings("macos", more));
    EXPECT_EQ(body(), QJsonObject({{"theme", "dark"}, {"summaryAt", 540}, {"timeZone", "Asia/Almaty"}}));

    // The update is empty, so the failure comes from the answer alone: a theme name the client
    // does not know makes the whole record unreadable.
    answer(R"({"surface":"macos","theme":"sepia","notifications":{},"behavior":{}})");
    EXPECT_THROW(run(client.updateSettings("macos", {})), ZazorClient::TransportError);
}

TEST_F(AccountOperations, AnonymousOperationsSendNoToken)
{
    LoopbackServer server;
    QtHttpTransport manager;
    // This client has a scripted token source, so a missing Authorization header shows that the
    // calls themselves leave the token out, not that there was none to send.
    const ZazorClient online(testConfig(server.baseUrl()), &manager, scriptedAuth(script));
    server.enqueue(LoopbackServer::Response::json(200, R"({"locale":"kk","version":3})"));
    server.enqueue(LoopbackServer::Response::json(200, R"({"models":[],"custom":true})"));
    // The answer has no overrides, which is read as an absent value and not as an empty set.
    EXPECT_FALSE(run(online.translationBundle("kk", 0)).overrides.has_value());
    EXPECT_TRUE(run(online.deviceCatalog()).custom);
    // ASSERT stops the test here if a request is missing, before at(0) reads the list.
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().at(0).target, "/api/v1/i18n/bundle?locale=kk&since=0");
    for (const LoopbackServer::Request& request : server.requests())
        EXPECT_FALSE(request.header("Authorization").has_value());
    // The token source is not even asked, which the missing header alone would not prove.
    EXPECT_EQ(script->tokenCalls, 0);
}

// Reads every signal of a stream until it ends.
QList<RealtimeSignal> drain(RealtimeSignalStream& stream)
{
    QList<RealtimeSignal> signals_;
    // The coroutine reaches stream and signals_ through the lambda's captures, so the lambda must
    // outlive it. Keeping it in a named variable while run waits for the end ensures that; a
    // temporary lambda whose task was run later would leave the references dangling.
    auto body = [&]() -> QCoro::Task<int> {
        while (std::optional<RealtimeSignal> signal = co_await stream.next())
            signals_.append(*signal);
        co_return 0;
    };
    run(body());
    return signals_;
}

TEST(RealtimeSignals, ParsesTheStreamAndDropsWhatIsNoNotice)
{
    LoopbackServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    // The chunks mix valid and unusable events. The items event is split over two data lines and
    // ends with CRLF, so its lines must be joined before parsing. The last event has no blank line
    // after it, so the end of the stream discards it.
    server.enqueue(LoopbackServer::Response::eventStream({
        "event: ready\n\n",
        "event: ready\ndata: {\"type\":\"items\",\"spaceId\":\"x\"}\n\n",
        "data: {\"type\":\"items\",\n",
        "data:  \"spaceId\":\"s1\"}\r\n\r\n",
        ": comment\n\n\n",
        "data: {\"type\":\"items\"}\n\n",
        "event: other\ndata: {\"type\":\"talk\",\"threadId\":5}\n\n",
        "data: not json\n\n",
        "data: {\"type\":\"call\",\"callId\":\"c\",\"threadId\":\"t\"}\n\n",
        "data:{\"type\":\"energy\",\"extra\":1}\n\n",
        "data: {\"type\":\"room\",\"spaceId\":\"lost\"}",
    }));
    const std::unique_ptr<RealtimeSignalStream> stream = client.realtimeSignals();
    // The second ready keeps its event name's meaning although its data describes items. Dropped
    // are the comment, the items signal without a spaceId, the event named "other" and the text
    // that is not JSON; none of them ends the stream. The energy signal survives a missing space
    // after the colon and an extra key.
    EXPECT_EQ(drain(*stream), (QList<RealtimeSignal>{RealtimeSignal::of(RealtimeSignal::Kind::ready),
                                                     RealtimeSignal::of(RealtimeSignal::Kind::ready),
                                                     RealtimeSignal::items("s1"), RealtimeSignal::call("c", "t"),
                                                     RealtimeSignal::of(RealtimeSignal::Kind::energy)}));
    EXPECT_EQ(server.requests().at(0).target, "/api/v1/me/events");
}

TEST(RealtimeSignals, AnOverLongLineFailsTheStream)
{
    LoopbackServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    const QByteArray piece(64 * 1024, 'a');
    QList<QByteArray> chunks{"event: ready\n\ndata: "};
    // The loop adds a piece while sent is still at or below the limit, so the total passes it: a
    // limit of exactly two pieces would give three. No piece holds a line break, so they form one
    // line.
    for (qsizetype sent = 0; sent <= RealtimeSignalStream::maxLineLength; sent += piece.size())
        chunks.append(piece);
    server.enqueue(LoopbackServer::Response::eventStream(chunks));
    const std::unique_ptr<RealtimeSignalStream> stream = client.realtimeSignals();
    // The ready event was complete before the long line began, so it is delivered first and the
    // failure comes with the next read.
    EXPECT_EQ(run(stream->next()), RealtimeSignal::of(RealtimeSignal::Kind::ready));
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(stream->next()).kind(),
              ZazorClient::TransportError::Kind::decoding);
}

TEST(RealtimeSignals, FailsForAGuestAndEndsWhenCancelled)
{
    CapturingTransport local;
    const ZazorClient guest = ZazorClient(testConfig(QUrl("https://api.example.test/")), nullptr).onDevice(local.transport());
    // Opening the stream as a guest does not throw; the refusal is reported by the first next().
    const std::unique_ptr<RealtimeSignalStream> refused = guest.realtimeSignals();
    EXPECT_EQ(failureOf<ZazorClient::APIError>(refused->next()).code, QStringLiteral("account_required"));

    LoopbackServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    server.enqueue(LoopbackServer::Response::eventStream({"event: ready\n\n", "data: {}\n\n"}, std::chrono::seconds(30)));
    const std::unique_ptr<RealtimeSignalStream> stream = client.realtimeSignals();
    // Cancelling only after the request has arrived tests a stream that is under way, not one that
    // never started.
    ASSERT_TRUE(server.waitForRequests(1));
    stream->cancel();
    // A cancelled stream ends like a finished one: next() gives no signal and throws nothing,
    // since an exception would leave drain. Even the ready event sent by the server is not
    // delivered.
    EXPECT_TRUE(drain(*stream).isEmpty());
}

TEST(RealtimeSignals, DroppingTheStreamWhileItOpensEndsTheRequest)
{
    SilentServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    std::unique_ptr<RealtimeSignalStream> stream = client.realtimeSignals();
    QTcpSocket* connection = server.nextRequest();
    ASSERT_TRUE(connection);
    // The spy has to be attached before the stream is dropped, or the disconnection could pass
    // unseen.
    QSignalSpy closed(connection, &QTcpSocket::disconnected);
    // The client and its transport are still alive here, so the closed connection can be put down
    // to the stream's own destruction.
    stream.reset();
    EXPECT_TRUE(closed.wait(eventWaitMs));
}

}  // namespace account_operations_test
