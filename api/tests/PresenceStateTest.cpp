/*
 * Checks the presence records: who is in which mode and mood, and who is editing a field. The JSON
 * tests change or drop a key and look at the value read or at the failure text. For an optional
 * field null and a missing key mean the same, but for a required one they give two different
 * failures.
 */
#include "api/records/Editor.h"
#include "api/records/MemberPresence.h"
#include "api/records/PresenceState.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace presence_state_test {

// Also the expected output of the writer, so the keys stay sorted and both dates keep their
// milliseconds.
const char* const presence =
    R"({"mode":"work","mood":"none","spaceIds":[],"until":"2024-05-01T18:00:00.000Z","updatedAt":"2024-05-01T09:00:00.000Z"})";

TEST(PresenceStateJson, NoneIsAValueAndAbsentIsAnother)
{
    const PresenceState state = PresenceState::fromJson(objectOf(presence));
    EXPECT_EQ(state.mood, Mood::none);
    EXPECT_TRUE(state.spaceIds.isEmpty());
    EXPECT_EQ(text(state.toJson()), presence);

    const PresenceState withoutMood = PresenceState::fromJson(with(objectOf(presence), "mood", QJsonValue::Undefined));
    EXPECT_EQ(withoutMood.mood, std::nullopt);
    EXPECT_NE(withoutMood, state);
    EXPECT_FALSE(withoutMood.toJson().toObject().contains("mood"));
}

TEST(PresenceStateJson, FailsOnItsRequiredKeys)
{
    const QJsonObject json = objectOf(presence);
    EXPECT_EQ(failureOf<PresenceState>(with(json, "mode", "flying")), "dataCorrupted at mode");
    EXPECT_EQ(failureOf<PresenceState>(with(json, "spaceIds", QJsonValue::Undefined)), "keyNotFound at spaceIds");
    EXPECT_EQ(failureOf<PresenceState>(with(json, "updatedAt", QJsonValue::Null)), "valueNotFound at updatedAt");
    // A list element adds its position to the path, so the number 1 in place of a space id is
    // reported at spaceIds.Index 0.
    EXPECT_EQ(failureOf<PresenceState>(with(json, "spaceIds", QJsonArray{1})), "typeMismatch at spaceIds.Index 0");
}

TEST(MemberPresenceJson, OnlyUserIdAndModeAreRequired)
{
    const MemberPresence member = MemberPresence::fromJson(objectOf(R"({"userId":"u1","mode":"sleep"})"));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(member, (MemberPresence{"u1", std::nullopt, std::nullopt, PresenceMode::sleep, std::nullopt, std::nullopt}));
    EXPECT_EQ(text(member.toJson()), R"({"mode":"sleep","userId":"u1"})");
    // avatar may be left out, but once present it is decoded in full, and a key missing inside it
    // fails the member.
    EXPECT_EQ(failureOf<MemberPresence>(objectOf(R"({"userId":"u1","mode":"sleep","avatar":{"v":1}})")),
              "keyNotFound at avatar.style");
}

TEST(EditorJson, FieldIsOptionalButMustBeAWord)
{
    const QJsonObject editor = objectOf(R"({"userId":"u1","name":"Дана","since":"2024-05-01T09:00:00Z"})");
    EXPECT_EQ(Editor::fromJson(with(editor, "field", QJsonValue::Null)).field, std::nullopt);
    EXPECT_EQ(Editor::fromJson(with(editor, "field", "title")).field, EditingField::title);
    EXPECT_EQ(failureOf<Editor>(with(editor, "field", "colour")), "dataCorrupted at field");
}

TEST(Presence, SameUserIsSameIdentityButNotEqual)
{
    const Editor a = Editor::fromJson(objectOf(R"({"userId":"u1","name":"A","since":"2024-05-01T09:00:00Z"})"));
    const Editor b = Editor::fromJson(objectOf(R"({"userId":"u1","name":"B","since":"2024-05-01T09:00:00Z"})"));
    // id() follows the user alone, so a different name or mood leaves it as it was, while ==
    // compares those fields too.
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    const MemberPresence m{"u1", "A", std::nullopt, PresenceMode::gym, std::nullopt, std::nullopt};
    MemberPresence n = m;
    n.mood = Mood::tired;
    EXPECT_EQ(m.id(), n.id());
    EXPECT_NE(m, n);
}

}  // namespace presence_state_test
