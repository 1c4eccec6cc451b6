/*
 * Checks that an assignee and a draft's place survive reading and writing, and that a failed read
 * names both the fault and the key.
 */
#include "api/records/schema-stand-ins/AiAssignee.h"
#include "api/records/schema-stand-ins/AiDraftPlacePayload.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

TEST(AiAssigneeJson, KindIsAClosedSetAndMeIsOptional)
{
    using Components::Schemas::AiAssignee;
    const AiAssignee assignee = AiAssignee::fromJson(objectOf(R"({"kind":"person","id":"p","name":"Мама"})"));
    EXPECT_EQ(assignee, (AiAssignee{AiAssignee::KindPayload::person, "p", "Мама", std::nullopt}));
    // The absent "me" is left out on writing, not written as null.
    EXPECT_EQ(text(assignee.toJson()), R"({"id":"p","kind":"person","name":"Мама"})");
    // An unknown word in a present key is corrupt data; a missing key is reported differently.
    EXPECT_EQ(failureOf<AiAssignee>(objectOf(R"({"kind":"pet","id":"p","name":"n"})")), "dataCorrupted at kind");
    EXPECT_EQ(failureOf<AiAssignee>(objectOf(R"({"kind":"user","id":"p"})")), "keyNotFound at name");

    using Place = Components::Schemas::AiDraft::PlacePayload;
    const Place place = Place::fromJson(objectOf(R"({"heard":"дача","candidateIds":["a","b"]})"));
    EXPECT_EQ(place, (Place{"дача", std::nullopt, QStringList{"a", "b"}}));
    EXPECT_EQ(Place::fromJson(place.toJson()), place);
    EXPECT_EQ(failureOf<Place>(objectOf(R"({"spaceId":"s"})")), "keyNotFound at heard");
}
