/*
 * Checks how circle invites, created invites and invite previews are read from JSON and written
 * back. Each test decodes a good object, then changes a key or two using with() and compares the
 * outcome, either a record or the text from failureOf, which names the fault and its path.
 */
#include "api/records/CircleInvite.h"
#include "api/records/CircleInviteCreated.h"
#include "api/records/InvitePreview.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace circle_invite_test {

// The keys stand in alphabetical order because a QJsonObject keeps them sorted, and the first test
// compares the written text with this one character by character.
const char* const invite = R"({"circleId":"c1","expiresAt":"2024-05-08T09:00:00.000Z","id":"i1","role":"member"})";

TEST(CircleInviteJson, AbsentAndEmptySpaceListsStayApart)
{
    const CircleInvite bare = CircleInvite::fromJson(objectOf(invite));
    EXPECT_EQ(bare.spaceId, std::nullopt);
    EXPECT_EQ(bare.openSpaceIds, std::nullopt);
    EXPECT_EQ(text(bare.toJson()), invite);

    // An empty list has to survive as a value, distinct from no list, both in comparison and in
    // the written JSON. A null spaceId, in contrast, reads as absent.
    const CircleInvite empty =
        CircleInvite::fromJson(with(with(objectOf(invite), "openSpaceIds", QJsonArray()), "spaceId", QJsonValue::Null));
    EXPECT_EQ(empty.openSpaceIds, QList<QString>());
    EXPECT_EQ(empty.spaceId, std::nullopt);
    EXPECT_NE(empty, bare);
    EXPECT_EQ(empty.toJson().toObject().value("openSpaceIds"), QJsonArray());

    // The trailing space is enough to fail: role texts are not trimmed before matching.
    EXPECT_EQ(failureOf<CircleInvite>(with(objectOf(invite), "role", "owner ")), "dataCorrupted at role");
}

TEST(CircleInviteCreatedJson, AnInviteWithoutExpiryFailsTheWhole)
{
    const QJsonObject created{{"invite", objectOf(invite)}, {"url", "https://example.test/j/abc"}};
    EXPECT_EQ(CircleInviteCreated::fromJson(created).invite.id, QStringLiteral("i1"));
    EXPECT_EQ(failureOf<CircleInviteCreated>(with(created, "invite", with(objectOf(invite), "expiresAt", QJsonValue::Undefined))),
              "keyNotFound at invite.expiresAt");
}

TEST(InvitePreviewJson, NoDefaultsAndAClosedPersonKind)
{
    const QJsonObject preview = objectOf(R"({"circleName":"Семья","circleKind":"family","role":"child",)"
                                         R"("invitedByName":"Алия","expiresAt":"2099-01-01T00:00:00Z","valid":false})");
    const InvitePreview used = InvitePreview::fromJson(preview);
    EXPECT_FALSE(used.valid);
    EXPECT_EQ(used.personName, std::nullopt);
    EXPECT_EQ(used.personKind, std::nullopt);
    EXPECT_EQ(InvitePreview::fromJson(with(preview, "personKind", "pet")).personKind, PersonKind::pet);
    EXPECT_EQ(InvitePreview::fromJson(used.toJson()), used);

    EXPECT_EQ(failureOf<InvitePreview>(with(preview, "personKind", "robot")), "dataCorrupted at personKind");
    EXPECT_EQ(failureOf<InvitePreview>(with(preview, "valid", QJsonValue::Undefined)), "keyNotFound at valid");
    EXPECT_EQ(failureOf<InvitePreview>(with(preview, "invitedByName", QJsonValue::Undefined)), "keyNotFound at invitedByName");
}

}  // namespace circle_invite_test
