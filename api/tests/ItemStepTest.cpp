/*
 * Checks smaller records that belong to an item: steps, attachments, assignees and delegations.
 * The tests build a record from JSON or by hand and compare its fields, its written text or the
 * failure, with attention to which keys may be absent and which must be there.
 */
#include "api/records/Assignee.h"
#include "api/records/Attachment.h"
#include "api/records/ItemDelegation.h"
#include "api/records/ItemDelegationInput.h"
#include "api/records/ItemStep.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace record_json_checks;

TEST(ItemStepJson, OptionalKeysStayOutWhenAbsent)
{
    // A null takenBy reads like a missing one and is not written back, so the text returns without
    // it.
    const QJsonObject json = objectOf(R"({"id":"s1","title":"Milk","done":false,"takenBy":null})");
    const ItemStep step = ItemStep::fromJson(json);
    EXPECT_EQ(step, (ItemStep{"s1", "Milk", false, std::nullopt, std::nullopt}));
    EXPECT_EQ(text(step.toJson()), R"({"done":false,"id":"s1","title":"Milk"})");
}

TEST(AttachmentJson, KindIsCarriedAsSent)
{
    const char* const json = R"({"id":"f","name":"a.pdf","mime":"application/pdf","kind":"document","size":5,
                                 "width":null,"addedBy":"u","addedAt":"2024-01-01T00:00:00Z"})";
    const Attachment document = Attachment::fromJson(objectOf(json));
    EXPECT_EQ(document.kind, "document");
    EXPECT_FALSE(document.isImage());
    EXPECT_FALSE(document.width);

    Attachment picture = document;
    picture.kind = QStringLiteral("image");
    EXPECT_TRUE(picture.isImage());
    // The comparison is case-sensitive, so "Image" does not count as an image.
    picture.kind = QStringLiteral("Image");
    EXPECT_FALSE(picture.isImage());
}

TEST(AssigneeRecord, KindAndIdTogetherMakeTheValue)
{
    const Assignee user{Assignee::Kind::user, "x"};
    const Assignee person{Assignee::Kind::person, "x"};
    EXPECT_NE(user, person);
    // The third element equals the first, so the set keeps two. This needs the hash and equality
    // to agree on kind and id together.
    EXPECT_EQ(QSet<Assignee>({user, person, Assignee{Assignee::Kind::user, "x"}}).size(), 2);
    EXPECT_EQ(fromRaw<Assignee::Kind>("person"), Assignee::Kind::person);
    EXPECT_EQ(fromRaw<Assignee::Kind>("Person"), std::nullopt);
    EXPECT_EQ(text(person.toJson()), R"({"id":"x","kind":"person"})");
}

TEST(ItemDelegationJson, FlagsAlwaysWrittenNoteOnlyWhenPresent)
{
    const ItemDelegation delegation = ItemDelegation::fromJson(objectOf(R"({"by":"u","note":null,"remind":false,
                                                                            "tellMe":true})"));
    EXPECT_EQ(delegation, (ItemDelegation{"u", std::nullopt, false, true}));
    EXPECT_EQ(text(delegation.toJson()), R"({"by":"u","remind":false,"tellMe":true})");
    // A flag left out is a failure, not a false.
    EXPECT_EQ(failureOf<ItemDelegation>(objectOf(R"({"by":"u","tellMe":true})")), "keyNotFound at remind");

    // The input has no "by" key, and its note follows the same rule as above: left out when
    // absent, written when present.
    EXPECT_EQ(text(ItemDelegationInput{std::nullopt, true, false}.toJson()), R"({"remind":true,"tellMe":false})");
    EXPECT_EQ(text(ItemDelegationInput{"hi", true, false}.toJson()), R"({"note":"hi","remind":true,"tellMe":false})");
}
