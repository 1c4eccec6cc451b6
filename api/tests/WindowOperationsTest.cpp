/*
 * Runs small account, chat, circle and calendar operations and checks the method, address and body
 * sent as well as the decoded answer. The first four tests queue an answer, run the call and then
 * inspect the last request, so the order of answers has to follow the order of calls. The
 * availability test instead goes through a real transport to a loopback server, where the headers
 * that arrive can be examined.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/account/LoginApprovalRequest.h"
#include "api/client/TransportError.h"
#include "api/records/AuthHandoff.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/BusySharing.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"
#include "api/schema/Schemas/TalkAvailability.h"
#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"

// The operations the main window and its small screens call: sign-in
// approvals, the web hand-over, chats availability and counts, calls,
// circles and the two calendar links.
namespace window_operations_test {

using namespace zazor_client_test;

class WindowOperations : public OnDeviceClientTest {};

TEST_F(WindowOperations, LoginApprovalsListAndDecisions)
{
    // The first request has a null address and the second a creation time that is no date. Both
    // decode, because the address is optional and the time is kept as text.
    answer(R"({"requests":[{"id":"r1","deviceLabel":"Phone","ip":null,"createdAt":"2026-01-15T09:00:00Z"},
                           {"id":"r2","deviceLabel":"Laptop","ip":"10.0.0.2","createdAt":"yesterday"}]})");
    const QList<LoginApprovalRequest> requests = run(client.loginApprovals());
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/login-approvals");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0), (LoginApprovalRequest{"r1", "Phone", std::nullopt, "2026-01-15T09:00:00Z"}));
    EXPECT_EQ(requests.at(1).ip, QString("10.0.0.2"));
    EXPECT_EQ(requests.at(1).createdAt, "yesterday");
    // An absent address is left out when writing, not written as null, so three keys remain.
    EXPECT_EQ(requests.at(0).toJson().toObject().keys(), (QStringList{"createdAt", "deviceLabel", "id"}));

    answer(R"({"ok":true})");
    // True becomes the word approve and false becomes deny; the number goes out only when one is
    // given, as the second decision shows.
    run(client.decideLoginApproval("r1", QString("12"), true));
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/login-approvals");
    EXPECT_EQ(body(), QJsonObject({{"id", "r1"}, {"number", "12"}, {"decision", "approve"}}));

    answer(R"({"ok":true})");
    run(client.decideLoginApproval("r2", std::nullopt, false));
    EXPECT_EQ(body(), QJsonObject({{"id", "r2"}, {"decision", "deny"}}));

    local.answers.append({403, R"({"error":{"code":"forbidden","message":"no"}})"});
    EXPECT_THROW(run(client.decideLoginApproval("r2", std::nullopt, false)), ZazorClient::APIError);
    // A record without its label and creation time fails the whole list as a transport error,
    // unlike the 403 above, which surfaces as an APIError.
    answer(R"({"requests":[{"id":"r1"}]})");
    EXPECT_THROW(run(client.loginApprovals()), ZazorClient::TransportError);
}

TEST_F(WindowOperations, AuthHandoffPostsTheNextPage)
{
    answer(R"({"path":"/auth/handoff/abc","next":"/games?lang=ru"})");
    const AuthHandoff handoff = run(client.createAuthHandoff("/games?lang=ru"));
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/auth/native/handoff");
    EXPECT_EQ(body(), QJsonObject({{"next", "/games?lang=ru"}}));
    EXPECT_EQ(handoff, (AuthHandoff{"/auth/handoff/abc", "/games?lang=ru"}));
    // Writing and reading back gives an equal record, so both directions use the same member
    // names.
    EXPECT_EQ(AuthHandoff::fromJson(handoff.toJson()), handoff);

    // The answer must repeat the next page; a path alone is not enough.
    answer(R"({"path":"/auth/handoff/abc"})");
    EXPECT_THROW(run(client.createAuthHandoff("/games")), ZazorClient::TransportError);
}

TEST_F(WindowOperations, TalkStatusCallsAndCircles)
{
    answer(R"({"chats":true,"calls":true,"video":false,"direct":true,"files":true,"voice":false,"toItem":true,
               "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})");
    const Components::Schemas::TalkConfig config = run(client.talkConfig());
    EXPECT_EQ(target(), "https://api.example.test/api/v1/talk/config");
    EXPECT_TRUE(config.chats);
    EXPECT_EQ(config.fileMaxMb, 20);
    EXPECT_EQ(Components::Schemas::TalkConfig::fromJson(config.toJson()), config);

    // The operation gives the bare number out of the count member.
    answer(R"({"count":7})");
    EXPECT_EQ(run(client.talkUnread()), 7);
    EXPECT_EQ(target(), "https://api.example.test/api/v1/talk/unread");

    answer(R"({"items":[{"id":"c1","threadId":"t1","ring":true,"video":false,"status":"ringing","createdBy":"u2",
                         "participants":["u2"],"endsAt":"2026-01-15T10:00:00Z","createdAt":"2026-01-15T09:00:00Z"}]})");
    const auto calls = run(client.incomingTalkCalls());
    EXPECT_EQ(target(), "https://api.example.test/api/v1/talk/calls");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().id, "c1");

    // The answer offers a cursor, but the operation returns the list alone.
    answer(R"({"items":[{"id":"f1","kind":"solo","name":"Me","ownerId":"u1","fundBalance":0,"seatsLimit":1,
                         "members":[]}],"nextCursor":"n"})");
    const QList<FamilyCircle> circles = run(client.circles());
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/circles");
    ASSERT_EQ(circles.size(), 1);
    EXPECT_EQ(circles.first().kind, "solo");
}

TEST_F(WindowOperations, CalendarLinks)
{
    // The slash in the identifier is escaped as %2F, so c/1 stays one path segment and does not
    // become two.
    answer(R"({"enabled":true})");
    EXPECT_TRUE(run(client.setBusySharing("c/1", true)).enabled);
    EXPECT_EQ(last().method, "PUT");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/circles/c%2F1/busy-sharing");
    EXPECT_EQ(body(), QJsonObject({{"enabled", true}}));

    answer(R"({"available":true,"connected":true,"email":"a@b.c","stuck":0})");
    const auto status = run(client.confirmGoogleCalendar("s", "p"));
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/integrations/google-calendar/confirm");
    EXPECT_EQ(body(), QJsonObject({{"state", "s"}, {"proof", "p"}}));
    EXPECT_TRUE(status.connected);
    EXPECT_EQ(status.email, QString("a@b.c"));
}

TEST_F(WindowOperations, TalkAvailabilityIsAnonymous)
{
    LoopbackServer server;
    QtHttpTransport manager;
    // The client has the scripted sign-in at hand, so the zero call counts below prove that this
    // operation passes it by.
    const ZazorClient online(testConfig(server.baseUrl()), &manager, scriptedAuth(script));
    server.enqueue(LoopbackServer::Response::json(200, R"({"chats":true})"));
    // For a call without a token a 401 is final: it brings no renewal and no second attempt, so
    // two calls make exactly two requests.
    server.enqueue(LoopbackServer::Response::json(401, R"({"error":{"code":"unauthorized","message":"no"}})"));
    EXPECT_TRUE(run(online.talkAvailability()).chats);
    EXPECT_THROW(run(online.talkAvailability()), ZazorClient::APIError);
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().at(0).target, "/api/v1/talk/availability");
    for (const LoopbackServer::Request& request : server.requests())
        EXPECT_FALSE(request.header("Authorization").has_value());
    EXPECT_EQ(script->tokenCalls, 0);
    EXPECT_EQ(script->refreshCalls, 0);
}

}  // namespace window_operations_test
