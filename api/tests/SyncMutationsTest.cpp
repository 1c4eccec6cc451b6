/*
 * Checks the JSON bytes that the mutation builders write, the step limits they enforce and the
 * occurrence date chosen for a completion. Built bytes and hand-written expectations are both
 * parsed and put into one text form before they are compared. The limit cases run their builders
 * inside refusal, which turns a ValidationError into a value to compare. The occurrence cases use
 * copies of one item that differ in a few fields.
 */
#include "api/items/SyncMutations.h"
#include "api/records/Item.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace sync_mutations_test {

// The mutation bytes as one canonical text (keys sorted).
std::string mutation(const QByteArray& bytes)
{
    return text(JsonReader::parse(bytes));
}

// Puts an expected literal through the same steps as the built bytes, so its key order and the
// line breaks between members do not affect the result.
std::string canonical(const char* json)
{
    return text(JsonReader::parse(QByteArray(json)));
}

QString units(qsizetype count)
{
    return QString(count, QLatin1Char('a'));
}

SyncMutations::NewItem withSteps(qsizetype count, const QString& title = QStringLiteral("step"))
{
    SyncMutations::NewItem item(QStringLiteral("s1"), QStringLiteral("Pack"));
    item.steps = QList<SyncMutations::NewItem::NewStep>(count, SyncMutations::NewItem::NewStep{title});
    return item;
}

// Runs build at once. nullopt means that no ValidationError was thrown; an exception of another
// type is not caught here and fails the test.
template <class F> std::optional<SyncMutations::ValidationError::Case> refusal(F build)
{
    try {
        build();
    } catch (const SyncMutations::ValidationError& error) {
        return error.which();
    }
    return std::nullopt;
}

}  // namespace sync_mutations_test

using namespace sync_mutations_test;
using Refusal = SyncMutations::ValidationError::Case;

TEST(SyncMutations, EachBuilderWritesOneFlatObject)
{
    SyncMutations::Fields nothing;
    EXPECT_TRUE(nothing.isEmpty());

    SyncMutations::Fields fields;
    fields.title = QStringLiteral("Milk");
    // A cleared Patch is written as null and a set one as its value, while a member left alone is
    // missing from fields, as the empty patch case shows with {}. The empty assignees list is a
    // value too and is written as [].
    fields.notes = Patch<QString>::clear();
    // The offset is normalised on writing: 14:30 at +05:00 becomes 09:30 UTC in the expected text.
    fields.dueAt = Patch<QDateTime>::set(dateAt("2025-03-01T14:30:00+05:00"));
    fields.assigneeId = Patch<QString>::clear();
    fields.assignees = QList<Assignee>();
    fields.important = false;
    fields.place = Patch<ItemPlace>::set(ItemPlace{QStringLiteral("house"), QStringLiteral("kitchen"), std::nullopt});
    fields.rotation = Patch<ItemRotation>::clear();
    EXPECT_FALSE(fields.isEmpty());

    SyncMutations::NewItem fresh(QStringLiteral("s1"), QStringLiteral("Buy milk"), dateAt("2025-03-01T09:30:00Z"));
    SyncMutations::NewItem full = withSteps(2);
    full.type = ItemType::shopping;
    full.forFund = false;

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    // The builders run here, while the list is filled, so a throw would end the test before any
    // comparison. Absent arguments are not treated alike: stepUpdate omits done and title, and
    // complete omits occurrence, whereas stepMove writes beforeStepId as null, which stands for
    // the last place.
    const QList<Case> cases = {
        {"delete", SyncMutations::_delete("m1", "a1"), R"({"op":"delete","mutationId":"m1","itemId":"a1"})"},
        {"empty patch", SyncMutations::patch("m2", "a1", 7, nothing),
         R"({"op":"patch","mutationId":"m2","itemId":"a1","baseVersion":7,"fields":{}})"},
        {"patch", SyncMutations::patch("m3", "a1", 7, fields),
         R"({"op":"patch","mutationId":"m3","itemId":"a1","baseVersion":7,"fields":{"title":"Milk","notes":null,
          "dueAt":"2025-03-01T09:30:00.000Z","assigneeId":null,"assignees":[],"important":false,
          "place":{"area":"house","room":"kitchen"},"rotation":null}})"},
        {"create with the defaults", SyncMutations::create("m4", "a2", fresh),
         R"({"op":"create","mutationId":"m4","itemId":"a2","fields":{"spaceId":"s1","title":"Buy milk",
          "type":"task","dueAt":"2025-03-01T09:30:00.000Z","source":"app"}})"},
        {"create with steps", SyncMutations::create("m5", "a3", full),
         R"({"op":"create","mutationId":"m5","itemId":"a3","fields":{"spaceId":"s1","title":"Pack",
          "type":"shopping","source":"app","steps":[{"title":"step"},{"title":"step"}],"forFund":false}})"},
        {"complete an occurrence", SyncMutations::complete("m6", "a1", 7, true, dateAt("2025-03-01T08:00:00Z")),
         R"({"op":"complete","mutationId":"m6","itemId":"a1","baseVersion":7,"done":true,
          "occurrence":"2025-03-01T08:00:00.000Z"})"},
        {"reopen", SyncMutations::complete("m7", "a1", 8, false, std::nullopt),
         R"({"op":"complete","mutationId":"m7","itemId":"a1","baseVersion":8,"done":false})"},
        {"add a step", SyncMutations::stepAdd("m8", "a1", "st9", "Oat"),
         R"({"op":"step_add","mutationId":"m8","itemId":"a1","stepId":"st9","title":"Oat"})"},
        {"update a step with nothing", SyncMutations::stepUpdate("m9", "a1", "st9", 7, std::nullopt, std::nullopt),
         R"({"op":"step_update","mutationId":"m9","itemId":"a1","stepId":"st9","baseVersion":7})"},
        {"update a step", SyncMutations::stepUpdate("m10", "a1", "st9", 7, false, "Rye"),
         R"({"op":"step_update","mutationId":"m10","itemId":"a1","stepId":"st9","baseVersion":7,"done":false,
          "title":"Rye"})"},
        {"remove a step", SyncMutations::stepRemove("m11", "a1", "st9"),
         R"({"op":"step_remove","mutationId":"m11","itemId":"a1","stepId":"st9"})"},
        {"move a step last", SyncMutations::stepMove("m12", "a1", "st9", 7, std::nullopt),
         R"({"op":"step_update","mutationId":"m12","itemId":"a1","stepId":"st9","baseVersion":7,
          "beforeStepId":null})"},
        {"move a step before another", SyncMutations::stepMove("m13", "a1", "st9", 7, "st1"),
         R"({"op":"step_update","mutationId":"m13","itemId":"a1","stepId":"st9","baseVersion":7,
          "beforeStepId":"st1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mutation(c.bytes), canonical(c.expected));
    }
}

TEST(SyncMutations, StepLimitsAtTheirEdges)
{
    // This emoji lies outside the basic plane and takes two UTF-16 units, so 1999 letters plus the
    // emoji make 2001, one over the limit.
    const QString emoji = QStringLiteral("😀");
    struct Case {
        const char* name;
        // Held as a callable so that a throw happens inside refusal and not while the list is
        // built. The lambdas capture by reference, so they must run while emoji is in scope.
        std::function<void()> build;
        std::optional<Refusal> refused;
    };
    // 2000 units and 50 steps are the last accepted values. When both limits are broken the step
    // count is the one reported: 51 steps with a title of 2001 units give tooManySteps.
    const QList<Case> cases = {
        {"a title of 2000 units", [&] { SyncMutations::stepAdd("m", "a", "s", units(2000)); }, std::nullopt},
        {"a title of 2001 units", [&] { SyncMutations::stepAdd("m", "a", "s", units(2001)); },
         Refusal::stepTitleTooLong},
        {"an emoji counts two", [&] { SyncMutations::stepAdd("m", "a", "s", units(1999) + emoji); },
         Refusal::stepTitleTooLong},
        {"an update's title", [&] { SyncMutations::stepUpdate("m", "a", "s", 1, true, units(2001)); },
         Refusal::stepTitleTooLong},
        {"an update without a title", [&] { SyncMutations::stepUpdate("m", "a", "s", 1, true, std::nullopt); },
         std::nullopt},
        {"50 steps", [&] { SyncMutations::create("m", "a", withSteps(50, units(2000))); }, std::nullopt},
        {"51 steps", [&] { SyncMutations::create("m", "a", withSteps(51)); }, Refusal::tooManySteps},
        {"51 steps with a long title", [&] { SyncMutations::create("m", "a", withSteps(51, units(2001))); },
         Refusal::tooManySteps},
        {"a new item's long title", [&] { SyncMutations::create("m", "a", withSteps(3, units(2001))); },
         Refusal::stepTitleTooLong},
        {"a patch is not checked",
         [&] {
             SyncMutations::Fields fields;
             fields.title = units(5000);
             SyncMutations::patch("m", "a", 1, fields);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(c.build), c.refused);
    }
}

TEST(SyncMutations, OccurrenceOfACompletion)
{
    Item item;
    item.dueAt = dateAt("2025-03-05T08:00:00Z");
    // The copies build on each other, so their order matters: anchored and finished carry the
    // recurrence from repeating, while undated branches off repeating and has no recurrence base
    // either.
    Item repeating = item;
    repeating.recurrence = Recurrence{};
    Item anchored = repeating;
    anchored.recurrenceBase = RecurrenceBase{dateAt("2025-03-01T08:00:00Z"), std::nullopt};
    Item finished = anchored;
    finished.status = ItemStatus::done;
    Item undated = repeating;
    undated.dueAt = std::nullopt;

    // The base date wins over the due date: 1 March is given although the item is due on 5 March.
    // With no base the due date is used, and with neither there is no occurrence.
    EXPECT_EQ(SyncMutations::occurrence(anchored, true), dateAt("2025-03-01T08:00:00Z"));
    EXPECT_EQ(SyncMutations::occurrence(repeating, true), dateAt("2025-03-05T08:00:00Z"));
    EXPECT_EQ(SyncMutations::occurrence(undated, true), std::nullopt);
    // Reopening, an item without recurrence and an item already done give no occurrence, even
    // though all three have a due date.
    EXPECT_EQ(SyncMutations::occurrence(anchored, false), std::nullopt);
    EXPECT_EQ(SyncMutations::occurrence(item, true), std::nullopt);
    EXPECT_EQ(SyncMutations::occurrence(finished, true), std::nullopt);
}
