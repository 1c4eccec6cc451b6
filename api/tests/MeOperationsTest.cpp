/*
 * Runs read calls of the client against prepared answers and checks the decoded results and the
 * requested addresses. Each answer has to be given before the call that consumes it; last() and
 * target() then describe the request just made.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/account/MySettings.h"
#include "api/records/FamilyCircle.h"
#include "api/records/PresenceState.h"
#include "api/records/Space.h"

namespace me_operations_test {

using namespace zazor_client_test;

class MeOperations : public OnDeviceClientTest {};

TEST_F(MeOperations, ReadTheUsersSettingsPresenceCirclesAndSpaces)
{
    answer(R"({"surfaces":[{"surface":"macos","notifications":{},"behavior":{"completionSound":true}}]})");
    const MySettings settings = run(client.mySettings());
    ASSERT_EQ(settings.surfaces.size(), 1);
    EXPECT_EQ(settings.surfaces.first().surface, "macos");
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/settings");

    answer(R"({"mode":"gym","mood":"tired","spaceIds":["s1"],"updatedAt":"2026-01-15T08:00:00Z"})");
    const PresenceState presence = run(client.presence());
    EXPECT_EQ(presence.mode, PresenceMode::gym);
    EXPECT_EQ(presence.mood, Mood::tired);
    EXPECT_EQ(target(), "https://api.example.test/api/v1/me/presence");

    answer(R"({"items":[]})");
    EXPECT_TRUE(run(client.circles()).isEmpty());
    EXPECT_EQ(target(), "https://api.example.test/api/v1/circles");

    // Without a circle the address carries no query.
    answer(R"({"items":[]})");
    run(client.spaces());
    EXPECT_EQ(target(), "https://api.example.test/api/v1/spaces");
    answer(R"({"items":[]})");
    // A bare & would split the query, so it is encoded as %26 and c&1 becomes c%261.
    run(client.spaces(QStringLiteral("c&1")));
    EXPECT_EQ(target(), "https://api.example.test/api/v1/spaces?circleId=c%261");
}

}  // namespace me_operations_test
