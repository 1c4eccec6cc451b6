/*
 * Checks how the item, habit and goal records are read from JSON and written back. Three minimal
 * fixtures are the starting point; a test changes one key at a time and compares the kind and path
 * of the failure, the decoded members or the written text. Together the tests fix the treatment of
 * absent, null, empty and unknown values, on which the client and the service have to agree.
 */
#include "api/schema/Schemas/Attachment.h"
#include "api/schema/Schemas/CalendarEdit.h"
#include "api/schema/Schemas/CreateGoalBody.h"
#include "api/schema/Schemas/CreateHabitBody.h"
#include "api/schema/Schemas/DeviceCatalog.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/GoalList.h"
#include "api/schema/Schemas/Habit.h"
#include "api/schema/Schemas/HabitsPage.h"
#include "api/schema/Schemas/Item.h"
#include "api/schema/Schemas/ItemDelegation.h"
#include "api/schema/Schemas/ItemGuest.h"
#include "api/schema/Schemas/ItemSpot.h"
#include "api/schema/Schemas/NewGoalStep.h"
#include "api/schema/Schemas/UpdateGoalBody.h"
#include "api/schema/Schemas/UpdateHabitBody.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

#include <functional>

namespace item_habit_goal_schemas_test {

namespace schemas = Components::Schemas;
using record_json_checks::objectOf;
using record_json_checks::text;
using record_json_checks::with;
using record_json_checks::without;

// Optional keys are left out, so this text doubles as the expected output of a round trip. That is
// why the times carry milliseconds, the form in which they are written; a shorter spelling would
// decode but not compare equal as text.
const char* const item = R"({"id":"a1","spaceId":"s1","type":"task","title":"T","status":"open","createdBy":"u1",
 "createdAt":"2025-03-01T08:00:00.000Z","updatedAt":"2025-03-01T08:00:00.000Z","version":3})";

// "not a day" stands in the plan on purpose: the week is kept as text and is not checked to be a
// date when the habit is read.
const char* const habit = R"({"id":"h1","spaceId":"s1","title":"Read","kind":"build","icon":"book","target":5,
 "plan":[{"week":"not a day","limit":3}],"remindAt":"21:00","privacy":{"mode":"me","people":[],
 "show":{"name":true,"streak":true,"week":true,"slips":false}},"triggers":[],"createdAt":"2025-02-01T00:00:00.000Z"})";

// Has neither a title nor any of the other optional members checked below, and one step that
// carries its required assignees.
const char* const goal = R"({"id":"g1","spaceId":"s1","ownerId":"u1","hideTitle":true,"status":"open",
 "createdAt":"2025-02-01T00:00:00.000Z","viewer":"helper","steps":[{"itemId":"a1","title":"T","spaceId":"s1",
 "assignees":[{"kind":"person","id":"p1"}],"done":false,"createdBy":"u1"}]})";

// "decoded", or the kind and path of the failure.
template <class T> std::string outcome(const QJsonValue& json)
{
    return record_json_checks::failureOf<T>(json);
}

// One row of the decoding table. The expected text is "decoded" or a failure such as
// "dataCorrupted at habits.Index 1.kind", where dots join the keys and "Index n" is a zero-based
// place in an array.
struct DecodeCase {
    const char* name;
    std::function<std::string()> decode;
    const char* expected;
};

// Hides the record type behind one signature, so that rows for different types fit in one list.
// The JSON is captured by value and decoded only when the row runs, under the trace that names it.
template <class T> std::function<std::string()> decoding(QJsonValue json)
{
    return [json] { return outcome<T>(json); };
}

// Parses the fixture afresh on each call, so a changed key never reaches another case.
QJsonObject itemWith(const char* key, const QJsonValue& value)
{
    return with(objectOf(item), key, value);
}

}  // namespace item_habit_goal_schemas_test

using namespace item_habit_goal_schemas_test;

TEST(ItemHabitGoalSchemas, DecodingCases)
{
    const QJsonObject goalJson = objectOf(goal);
    // The first goal is valid and the second has a viewer outside the known words, so the failure
    // has to name Index 1.
    const QJsonArray goals{goalJson, with(goalJson, "viewer", "guest")};
    // The kinds of failure are distinct: an absent required key is keyNotFound, a null one
    // valueNotFound, and a wrong JSON type typeMismatch, as with 1 for a flag or 1500 for an
    // amount kept as text. A value of the right type that cannot be represented is dataCorrupted:
    // an unknown word, a word in other capitals, or 1.5 where a whole number is needed. One bad
    // element fails the whole list around it.
    const QList<DecodeCase> cases = {
        {"an item", decoding<schemas::Item>(objectOf(item)), "decoded"},
        {"an item without version", decoding<schemas::Item>(without(objectOf(item), "version")),
         "keyNotFound at version"},
        {"an item whose creation is null", decoding<schemas::Item>(itemWith("createdAt", QJsonValue::Null)),
         "valueNotFound at createdAt"},
        {"an item of an unknown type", decoding<schemas::Item>(itemWith("type", "reminder")), "dataCorrupted at type"},
        {"the type under its member's name",
         decoding<schemas::Item>(with(without(objectOf(item), "type"), "_type", "task")), "keyNotFound at type"},
        {"an attachment of an unknown kind",
         decoding<schemas::Item>(itemWith("attachments", JsonReader::parse(R"([{"id":"f","name":"n","mime":"m",
          "kind":"document","size":1,"addedBy":"u","addedAt":"2025-03-01T08:00:00Z"}])"))),
         "dataCorrupted at attachments.Index 0.kind"},
        {"a kind in capitals", decoding<schemas::Attachment>(objectOf(R"({"id":"f","name":"n","mime":"m",
          "kind":"FILE","size":1,"addedBy":"u","addedAt":"2025-03-01T08:00:00Z"})")),
         "dataCorrupted at kind"},
        {"a guest who may come", decoding<schemas::ItemGuest>(objectOf(R"({"userId":"u","status":"maybe"})")),
         "dataCorrupted at status"},
        {"a negative shift", decoding<schemas::CalendarEdit>(objectOf(R"({"occurrenceAt":"2025-03-01T08:00:00Z",
          "scope":"one","deltaMs":-3600000})")),
         "decoded"},
        {"a fractional shift", decoding<schemas::CalendarEdit>(objectOf(R"({"occurrenceAt":"2025-03-01T08:00:00Z",
          "scope":"one","deltaMs":1.5})")),
         "dataCorrupted at deltaMs"},
        {"a delegation reminding with 1", decoding<schemas::ItemDelegation>(objectOf(R"({"by":"u","remind":1,
          "tellMe":false})")),
         "typeMismatch at remind"},
        {"a catalogue without custom", decoding<schemas::DeviceCatalog>(objectOf(R"({"models":[]})")),
         "keyNotFound at custom"},
        {"a habit", decoding<schemas::Habit>(objectOf(habit)), "decoded"},
        {"a habit without triggers", decoding<schemas::Habit>(without(objectOf(habit), "triggers")),
         "keyNotFound at triggers"},
        {"a habit without a plan", decoding<schemas::Habit>(without(objectOf(habit), "plan")), "keyNotFound at plan"},
        {"a fractional target", decoding<schemas::Habit>(with(objectOf(habit), "target", 4.5)),
         "dataCorrupted at target"},
        {"a page with one habit of an unknown kind",
         decoding<schemas::HabitsPage>(
             QJsonObject{{"habits", QJsonArray{objectOf(habit), with(objectOf(habit), "kind", "sometimes")}},
                         {"marks", QJsonArray()},
                         {"supported", QJsonArray()},
                         {"sprouts", QJsonArray()}}),
         "dataCorrupted at habits.Index 1.kind"},
        {"a goal with nothing optional", decoding<schemas::Goal>(goalJson), "decoded"},
        {"a goal without steps", decoding<schemas::Goal>(without(goalJson, "steps")), "keyNotFound at steps"},
        {"a list with one goal of an unknown viewer", decoding<schemas::GoalList>(QJsonObject{{"items", goals}}),
         "dataCorrupted at items.Index 1.viewer"},
        {"a step without assignees",
         decoding<schemas::Goal>(with(goalJson, "steps", JsonReader::parse(R"([{"itemId":"a1","title":"T",
          "spaceId":"s1","done":false,"createdBy":"u1"}])"))),
         "keyNotFound at steps.Index 0.assignees"},
        {"an amount as a number", decoding<schemas::Goal>(with(goalJson, "money", JsonReader::parse(R"({"target":
          {"amount":1500,"asset":"KZT"},"complete":false})"))),
         "typeMismatch at money.target.amount"},
    };
    for (const DecodeCase& c : cases) {
        // Names the row in a failure message, since all rows share the same expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.decode(), c.expected);
    }
}

TEST(ItemHabitGoalSchemas, AbsentAndNullOptionalsAreAbsentAndAreNotWritten)
{
    const schemas::Item plain = schemas::Item::fromJson(objectOf(item));
    // Null in an optional member has to give a record equal to one decoded without the key, so
    // code that compares records sees no change between the two.
    const schemas::Item nulled = schemas::Item::fromJson(itemWith("notes", QJsonValue::Null));
    EXPECT_FALSE(nulled.notes);
    EXPECT_EQ(plain, nulled);
    // The null is not written back: the output is the fixture's text, without "notes".
    EXPECT_EQ(text(nulled.toJson()), text(objectOf(item)));
    // A key the record does not know is ignored and leaves no trace in the value.
    EXPECT_EQ(schemas::Item::fromJson(itemWith("color", "red")), plain);

    // An empty list is a value of its own and differs from an absent one: it makes the records
    // unequal and is written out. Dropping it would lose the difference between no assignees and
    // nothing said about them.
    const schemas::Item unassigned = schemas::Item::fromJson(itemWith("assignees", QJsonArray()));
    EXPECT_TRUE(unassigned.assignees && unassigned.assignees->isEmpty());
    EXPECT_NE(unassigned, plain);
    EXPECT_TRUE(unassigned.toJson().toObject().contains(QStringLiteral("assignees")));

    // Either member of the scene may stand alone; the other is then empty and gets no default
    // word.
    const auto plant = schemas::Item::ScenePayload::fromJson(objectOf(R"({"object":"plant"})"));
    const auto bare = schemas::Item::ScenePayload::fromJson(objectOf(R"({"decay":"none"})"));
    EXPECT_FALSE(plant.decay);
    EXPECT_FALSE(bare.object);
    EXPECT_EQ(bare.decay, schemas::Decay::none);
    // A whole JSON number is accepted for a fractional coordinate: 3 reads as 3.0.
    EXPECT_EQ(schemas::ItemSpot::fromJson(objectOf(R"({"x":3,"y":0.25})")).x, 3.0);
    EXPECT_FALSE(schemas::DeviceCatalog::fromJson(objectOf(R"({"models":[],"custom":true})")).system);

    const schemas::Habit habitRecord = schemas::Habit::fromJson(with(objectOf(habit), "archivedAt", QJsonValue::Null));
    EXPECT_FALSE(habitRecord.archivedAt);
    // value(0) yields an empty element if the plan is empty, so a lost plan fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(habitRecord.plan.value(0).week, QStringLiteral("not a day"));
    EXPECT_EQ(habitRecord.remindAt, QStringLiteral("21:00"));

    // Money is null here while the other members are simply missing from the fixture; both ways
    // have to leave them empty.
    const schemas::Goal goalRecord = schemas::Goal::fromJson(with(objectOf(goal), "money", QJsonValue::Null));
    EXPECT_FALSE(goalRecord.title || goalRecord.circleId || goalRecord.dueAt || goalRecord.reachedAt
                 || goalRecord.progress || goalRecord.contributions || goalRecord.money);
}

TEST(ItemHabitGoalSchemas, BodiesCarryOnlyWhatTheyHold)
{
    schemas::CreateHabitBody newHabit;
    newHabit.spaceId = QStringLiteral("s1");
    newHabit.title = QStringLiteral("Read");
    newHabit.kind = schemas::HabitKind::reduce;
    newHabit.icon = schemas::HabitIcon::phone;
    newHabit.target = 3;
    // QJsonObject keeps its keys sorted, so the expected text is alphabetical whatever the order
    // of the assignments. Members that were not set do not appear.
    EXPECT_EQ(text(newHabit.toJson()), R"({"icon":"phone","kind":"reduce","spaceId":"s1","target":3,"title":"Read"})");

    // false is a value to send, not the same as unset: a body that dropped it would be "{}" and
    // could not restore an archived habit.
    schemas::UpdateHabitBody restore;
    restore.archived = false;
    EXPECT_EQ(text(restore.toJson()), R"({"archived":false})");

    schemas::CreateGoalBody newGoal;
    newGoal.spaceId = QStringLiteral("s1");
    newGoal.title = QStringLiteral("Sea");
    EXPECT_EQ(text(newGoal.toJson()), R"({"spaceId":"s1","title":"Sea"})");
    // A body with nothing set is an empty object, not null.
    EXPECT_EQ(text(schemas::UpdateGoalBody{}.toJson()), "{}");

    // Assignees are optional in a new step, although a step inside a decoded goal must have them.
    // Their absence survives the round trip and does not become an empty list.
    const auto step = schemas::NewGoalStep::fromJson(objectOf(R"({"title":"T","spaceId":"s1"})"));
    EXPECT_FALSE(step.assignees);
    EXPECT_EQ(text(step.toJson()), R"({"spaceId":"s1","title":"T"})");

    // The status of a goal and the status in its update are separate types, so a value of one
    // cannot stand in for the other. Their words are compared through toRaw.
    static_assert(!std::is_same_v<schemas::Goal::StatusPayload, schemas::UpdateGoalBody::StatusPayload>);
    EXPECT_EQ(toRaw(schemas::UpdateGoalBody::StatusPayload::reached), toRaw(schemas::Goal::StatusPayload::reached));
}
