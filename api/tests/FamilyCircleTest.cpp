/*
 * Checks that family circles, their members and membership changes are read from JSON strictly and
 * written back without loss. Two golden texts serve as input and as expected output, and broken
 * variants are made from the full one by replacing a single key. A failure is compared as text
 * with its path, so the tests also fix where in a nested record the error is reported.
 */
#include "api/records/CircleMembershipChange.h"
#include "api/records/FamilyCircle.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace family_circle_test {

// The form kept in the local cache: every field of a circle and a member present.
const char* const fullCircle =
    R"({"fundBalance":120,"id":"c1","kind":"family",)"
    R"("look":{"banner":{"height":400,"id":"img-9","width":1200},"preset":"meadow"},)"
    R"("map":{"maxColumn":5,"maxRow":3,"minColumn":-2,"minRow":0},)"
    R"("members":[{"alias":"Мама","avatar":{"accessory":"none","age":"adult","skin":"#F6D3B5","style":"bean",)"
    R"("top":"#222222","v":1},"name":"Алия","role":"owner","sharesBusy":true,"status":"active","userId":"u1"},)"
    R"({"role":"child","status":"invited","userId":"u2"}],)"
    R"("membersFurnish":false,"name":"Семья","ownerId":"u1","seatsLimit":6})";

// Has none of the optional keys, so a round trip shows that they are not written as null. Keys
// stand in alphabetical order here and above, since QJsonObject writes them sorted and the tests
// compare whole texts.
const char* const minimalCircle =
    R"({"fundBalance":0,"id":"c2","kind":"solo","members":[],"name":"Я","ownerId":"u1","seatsLimit":1})";

TEST(FamilyCircleJson, GoldenFormRoundTripsLosslessly)
{
    const FamilyCircle circle = FamilyCircle::fromJson(objectOf(fullCircle));
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(circle.members.size(), 2);
    EXPECT_EQ(circle.members[0].alias, QStringLiteral("Мама"));
    EXPECT_EQ(circle.members[0].role, CircleRole::owner);
    EXPECT_EQ(circle.members[0].sharesBusy, true);
    EXPECT_EQ(circle.membersFurnish, false);
    // The order is minColumn, minRow, maxColumn, maxRow, unlike the alphabetical order in the
    // JSON.
    EXPECT_EQ(circle.map, (MapBounds{-2, 0, 5, 3}));
    // Both optionals must hold a value before the banner is dereferenced.
    ASSERT_TRUE(circle.look && circle.look->banner);
    EXPECT_EQ(circle.look->banner->id, QStringLiteral("img-9"));

    // An exact text match also catches a field that is read but never written, which comparing a
    // few members would miss.
    EXPECT_EQ(text(circle.toJson()), fullCircle);
    EXPECT_EQ(text(FamilyCircle::fromJson(objectOf(minimalCircle)).toJson()), minimalCircle);

    // The cache keeps the list of circles as one JSON array.
    const QList<FamilyCircle> circles{circle, FamilyCircle::fromJson(objectOf(minimalCircle))};
    EXPECT_EQ(JsonReader::decode<QList<FamilyCircle>>(JsonWriter::serialize(circles)), circles);
}

// A null flag reads as no value, so "not told" stays distinct from false, and on writing the key
// is dropped altogether.
TEST(FamilyCircleJson, NullFlagsAreAbsentNotFalse)
{
    const FamilyCircle circle = FamilyCircle::fromJson(objectOf(
        R"({"id":"c","kind":"friends","name":"n","ownerId":"u","fundBalance":0,"seatsLimit":3,"membersFurnish":null,)"
        R"("look":null,"members":[{"userId":"u","role":"admin","status":"active","sharesBusy":null}]})"));
    EXPECT_EQ(circle.membersFurnish, std::nullopt);
    EXPECT_EQ(circle.look, std::nullopt);
    EXPECT_EQ(circle.members[0].sharesBusy, std::nullopt);
    EXPECT_EQ(text(circle.toJson()),
              R"({"fundBalance":0,"id":"c","kind":"friends","members":[{"role":"admin","status":"active","userId":"u"}],)"
              R"("name":"n","ownerId":"u","seatsLimit":3})");
}

TEST(FamilyCircleJson, OneBadMemberFailsTheCircleAndTheList)
{
    const QJsonObject circle = objectOf(fullCircle);
    // Index 1 is the invited child, the shorter of the two members.
    const QJsonObject member = circle.value("members").toArray().at(1).toObject();
    // Puts the changed member back in second place and keeps the first intact, so each expected
    // path must say "Index 1".
    const auto withSecondMember = [&](const QJsonObject& replaced) {
        return with(circle, "members", QJsonArray{circle.value("members").toArray().at(0), replaced});
    };
    // Tells three failures apart: a missing key is keyNotFound, a null in a required field is
    // valueNotFound, and a value of another type, such as "6" for a number, is typeMismatch.
    const struct {
        QJsonObject json;
        std::string failure;
    } cases[] = {
        {withSecondMember(with(member, "role", "guest")), "dataCorrupted at members.Index 1.role"},
        {withSecondMember(with(member, "role", "Owner")), "dataCorrupted at members.Index 1.role"},
        {withSecondMember(with(member, "status", QJsonValue::Undefined)), "keyNotFound at members.Index 1.status"},
        {with(circle, "members", QJsonValue::Undefined), "keyNotFound at members"},
        {with(circle, "ownerId", QJsonValue::Null), "valueNotFound at ownerId"},
        {with(circle, "seatsLimit", "6"), "typeMismatch at seatsLimit"},
        {with(circle, "map", objectOf(R"({"minColumn":0,"minRow":0,"maxColumn":1})")), "keyNotFound at map.maxRow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf<FamilyCircle>(c.json), c.failure) << text(c.json);

    // The first circle is good and the second has one member with an unknown role; the whole list
    // is refused, with no partial result.
    const QJsonArray list{circle, withSecondMember(with(member, "role", "guest"))};
    EXPECT_THROW(JsonReader::decode<QList<FamilyCircle>>(list), JsonDecodingError);
}

TEST(FamilyCircleMember, OnlyExactlyActiveIsActive)
{
    // Leaves out the required status, so each line below supplies its own.
    const QJsonObject member = objectOf(R"({"userId":"u","role":"member"})");
    EXPECT_TRUE(FamilyCircleMember::fromJson(with(member, "status", "active")).isActive());
    // Unlike a role, an unfamiliar status is read without an error; it merely does not count as
    // active.
    EXPECT_FALSE(FamilyCircleMember::fromJson(with(member, "status", "Active")).isActive());
    EXPECT_FALSE(FamilyCircleMember::fromJson(with(member, "status", "invited")).isActive());
}

TEST(CircleRecords, RolesBoundsAndRotatedSpaces)
{
    QStringList roles;
    // Fixes both the raw names and the order in which allCases lists them.
    for (CircleRole role : allCases<CircleRole>())
        roles.append(toRaw(role));
    EXPECT_EQ(roles, (QStringList{"owner", "admin", "member", "child", "viewer"}));

    // Equal bounds must have equal hashes, or lookups in a QHash or QSet keyed by them would miss.
    EXPECT_EQ(qHash(MapBounds{1, 2, 3, 4}), qHash(MapBounds{1, 2, 3, 4}));
    // Only the last two numbers are swapped, so equality has to compare fields by position.
    EXPECT_NE(MapBounds({1, 2, 3, 4}), MapBounds({1, 2, 4, 3}));

    // An empty list is a valid answer, while the missing key at the end of this test is an error.
    EXPECT_TRUE(CircleMembershipChange::fromJson(objectOf(R"({"rotatedSpaces":[]})")).rotatedSpaces.isEmpty());
    const CircleMembershipChange change =
        CircleMembershipChange::fromJson(objectOf(R"({"rotatedSpaces":[{"spaceId":"s1","keyEpoch":4}]})"));
    EXPECT_EQ(change.rotatedSpaces, (QList<CircleMembershipChange::RotatedSpace>{{"s1", 4}}));
    EXPECT_EQ(failureOf<CircleMembershipChange>(objectOf(R"({})")), "keyNotFound at rotatedSpaces");
}

}  // namespace family_circle_test
