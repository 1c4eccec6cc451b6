/*
 * Holds Item to its stored JSON form and to the rules built on its fields. Two texts feed the
 * tests: goldenItem, with its nested records filled in, and minimalItem, with the required keys
 * alone. The JSON tests read them, write them back, and break one value at a time to pin the kind
 * and path of the failure. The remaining tests cover whom an item concerns, how assignees are
 * toggled, what equality compares, and which edits made through ItemDraft drop the data tied to a
 * recurring series.
 */
#include "api/records/Item.h"
#include "api/records/ItemDraft.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace item_test {

// Every key of an item, each nested record with all of its keys, as the local
// store keeps it. Changing this text means items already stored on devices
// no longer read.
const char* const goldenItem = R"({
 "order": "a1", "goalId": "g1", "id": "65920080aabbccddeeff0011", "spaceId": "s1",
 "type": "event", "title": "Dinner", "notes": "bring bread", "status": "done",
 "assigneeId": "u1",
 "assignees": [{"kind": "user", "id": "u1"}, {"kind": "person", "id": "p1"}],
 "attachments": [{"id": "f1", "name": "photo.jpg", "mime": "image/jpeg", "kind": "image", "size": 20480,
                  "width": 640, "height": 480, "originalUntil": "2024-02-01T00:00:00.000Z",
                  "addedBy": "u1", "addedAt": "2024-01-02T10:00:00.000Z"}],
 "personId": "p1",
 "startAt": "2024-01-05T17:00:00.000Z", "dueAt": "2024-01-05T19:30:00.000Z", "remindAt": "2024-01-05T16:00:00.000Z",
 "recurrence": {"freq": "weekly", "interval": 2, "byWeekday": [1, 5], "until": "2024-06-01T00:00:00.000Z",
                "count": 10, "restartEvery": {"freq": "monthly", "interval": 3},
                "start": "2024-01-01T00:00:00.000Z", "missed": "skip", "tz": "Asia/Almaty"},
 "recurrenceBase": {"dueAt": "2024-01-05T19:30:00.000Z", "startAt": "2024-01-05T17:00:00.000Z"},
 "calendarEdits": [{"occurrenceAt": "2024-01-12T19:30:00.000Z", "scope": "one", "deltaMs": 3600000,
                    "durationMs": 5400000.5}],
 "schedule": {"slots": [{"start": "09:00", "end": "10:00"}],
              "byWeekday": {"6": [{"start": "11:00", "end": "12:30"}]},
              "dates": {"2024-01-13": []}, "timeZone": "Asia/Almaty"},
 "important": true,
 "steps": [{"id": "st1", "title": "Buy bread", "done": true, "completedAt": "2024-01-04T08:15:30.250Z",
            "takenBy": "u2"}],
 "completedCount": 3, "forFund": false,
 "scene": {"object": "cake", "decay": "dust"},
 "spot": {"x": 0.25, "y": -3},
 "place": {"area": "house", "room": "kitchen", "piece": "table-1"},
 "delegation": {"by": "u2", "note": "please", "remind": true, "tellMe": false},
 "rotation": {"order": [{"kind": "user", "id": "u1"}, {"kind": "user", "id": "u2"}], "index": 1},
 "completedAt": "2024-01-05T20:00:00.000Z", "completedBy": "u1",
 "createdBy": "u2", "createdAt": "2024-01-01T09:00:00.000Z", "updatedAt": "2024-01-05T20:00:01.123Z",
 "version": 42
})";

// Taking a key out, as the fault cases do with version and createdBy, makes the read fail.
// createdAt has no milliseconds here while updatedAt has them, so both spellings get read.
const char* const minimalItem = R"({
 "id": "i1", "spaceId": "s1", "type": "task", "title": "Call", "status": "open", "createdBy": "u1",
 "createdAt": "2024-01-01T09:00:00Z", "updatedAt": "2024-01-01T09:00:00.000Z", "version": 1
})";

// Sets the three fields that decide whom an item concerns on top of the minimal one. An absent
// list and an empty list are separate inputs, hence the optional around QList.
Item itemWith(std::optional<QList<Assignee>> assignees, std::optional<QString> assigneeId, QString createdBy)
{
    Item item = Item::fromJson(objectOf(minimalItem));
    item.assignees = std::move(assignees);
    item.assigneeId = std::move(assigneeId);
    item.createdBy = std::move(createdBy);
    return item;
}

const Assignee userA{Assignee::Kind::user, QStringLiteral("A")};
const Assignee userB{Assignee::Kind::user, QStringLiteral("B")};
const Assignee personP{Assignee::Kind::person, QStringLiteral("P")};

}  // namespace item_test

using namespace item_test;

TEST(ItemJson, GoldenFormReadsEveryFieldAndWritesTheSameObject)
{
    // Kept without "guests", since the written text is compared with it below.
    QJsonObject golden = objectOf(goldenItem);
    const Item item = Item::fromJson(with(golden, "guests", QJsonArray{QStringLiteral("g")}));

    EXPECT_EQ(item.type, ItemType::event);
    EXPECT_EQ(item.status, ItemStatus::done);
    EXPECT_EQ(item.assignees->at(1), (Assignee{Assignee::Kind::person, "p1"}));
    EXPECT_EQ(item.attachments->at(0).originalUntil, dateAt("2024-02-01T00:00:00Z"));
    EXPECT_EQ(item.recurrence->restartEvery, (Recurrence::Period{Recurrence::Freq::monthly, 3}));
    EXPECT_EQ(item.recurrence->byWeekday, (QList<qint64>{1, 5}));
    // The half millisecond shows that durationMs is kept as a floating-point number.
    EXPECT_EQ(item.calendarEdits->at(0).durationMs, 5400000.5);
    EXPECT_EQ(item.schedule->dates->value(QStringLiteral("2024-01-13")), QList<ScheduleSlot>());
    EXPECT_EQ(item.steps->at(0).completedAt->toMSecsSinceEpoch() % 1000, 250);
    EXPECT_EQ(item.scene->decay, Decay::dust);
    EXPECT_EQ(item.spot, (ItemSpot{0.25, -3}));
    EXPECT_EQ(item.rotation->index, 1);
    // Compares the optional itself: an absent forFund would not equal false, so this also shows
    // the key was read.
    EXPECT_EQ(item.forFund, false);
    EXPECT_EQ(item.updatedAt, dateAt("2024-01-05T20:00:01.123Z"));
    EXPECT_EQ(item.version, 42);

    // Unknown keys ("guests") are not written back; everything else is.
    EXPECT_EQ(text(item.toJson()), text(golden));
    EXPECT_EQ(JsonReader::decode<Item>(JsonWriter::serialize(item)), item);
}

TEST(ItemJson, OnlyTheRequiredKeysReadWithEverythingElseAbsent)
{
    const QJsonObject minimal = objectOf(minimalItem);
    const Item item = Item::fromJson(minimal);
    // Tests presence, not value: an optional holding false would count as true here and fail the
    // check.
    EXPECT_FALSE(item.notes || item.assignees || item.recurrence || item.schedule || item.important || item.steps
                 || item.scene || item.spot || item.place || item.delegation || item.rotation || item.completedAt);
    EXPECT_EQ(item.createdAt, dateAt("2024-01-01T09:00:00.000Z"));
    const QJsonObject written = item.toJson().toObject();
    // keys() of a QJsonObject comes sorted, so the order in the source text plays no part. Absent
    // optionals must add no key, not even one with null.
    EXPECT_EQ(written.keys(), minimal.keys());

    // Null stands for absent: the optional stays empty, and isImportant() answers false for it.
    const Item nullImportant = Item::fromJson(with(minimal, "important", QJsonValue::Null));
    EXPECT_FALSE(nullImportant.important);
    EXPECT_FALSE(nullImportant.isImportant());
}

TEST(ItemJson, AFaultAnywhereFailsTheWholeItem)
{
    const QJsonObject minimal = objectOf(minimalItem);
    const QJsonObject golden = objectOf(goldenItem);
    // Swaps one nested value in the otherwise valid golden item, so the failure can come only from
    // the replacement.
    auto nested = [&](const char* key, const char* json) { return with(golden, key, JsonReader::parse(json)); };
    // Expected texts give the kind of failure and the dotted path to it, with list positions
    // counted from zero: the second assignee's bad kind is "assignees.Index 1.kind". A missing key
    // is keyNotFound, a null in a required field valueNotFound, another JSON type typeMismatch,
    // and a value of the right type that cannot be used, such as 1.5 for version, dataCorrupted.
    // Being optional excuses absence or null, not a wrong type.
    const struct {
        const char* name;
        QJsonObject json;
        std::string failure;
    } cases[] = {
        {"version missing", without(minimal, "version"), "keyNotFound at version"},
        {"createdBy missing", without(minimal, "createdBy"), "keyNotFound at createdBy"},
        {"version null", with(minimal, "version", QJsonValue::Null), "valueNotFound at version"},
        {"version fractional", with(minimal, "version", 1.5), "dataCorrupted at version"},
        {"title a number", with(minimal, "title", 7), "typeMismatch at title"},
        {"status word outside the table", with(minimal, "status", "paused"), "dataCorrupted at status"},
        {"type word in another case", with(minimal, "type", "Task"), "dataCorrupted at type"},
        {"date-only createdAt", with(minimal, "createdAt", "2024-01-01"), "dataCorrupted at createdAt"},
        {"optional of the wrong type", with(minimal, "important", "yes"), "typeMismatch at important"},
        {"assignee of another kind", nested("assignees", R"([{"kind":"user","id":"a"},{"kind":"pet","id":"b"}])"),
         "dataCorrupted at assignees.Index 1.kind"},
        {"decay word outside the table", nested("scene", R"({"decay":"rot"})"), "dataCorrupted at scene.decay"},
        {"rotation element", nested("rotation", R"({"order":[{"kind":"user"}],"index":0})"),
         "keyNotFound at rotation.order.Index 0.id"},
        {"step without done", nested("steps", R"([{"id":"s","title":"t"}])"), "keyNotFound at steps.Index 0.done"},
        {"attachment without addedAt", nested("attachments", R"([{"id":"f","name":"n","mime":"m","kind":"file",
         "size":1,"addedBy":"u"}])"), "keyNotFound at attachments.Index 0.addedAt"},
        {"delegation without tellMe", nested("delegation", R"({"by":"u","remind":true})"),
         "keyNotFound at delegation.tellMe"},
        {"place without area", nested("place", R"({"room":"r","piece":"p"})"), "keyNotFound at place.area"},
        {"recurrence freq in another case", nested("recurrence", R"({"freq":"Weekly"})"),
         "dataCorrupted at recurrence.freq"},
        {"schedule slot without end", nested("schedule", R"({"slots":[{"start":"09:00"}],"timeZone":"UTC"})"),
         "keyNotFound at schedule.slots.Index 0.end"},
        {"calendar edit delta as text", nested("calendarEdits", R"([{"occurrenceAt":"2024-01-01T00:00:00Z",
         "scope":"one","deltaMs":"1"}])"), "typeMismatch at calendarEdits.Index 0.deltaMs"},
        {"empty object", QJsonObject(), "keyNotFound at id"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf<Item>(c.json), c.failure) << c.name;
    // The value itself is of the wrong type, so there is no key to name and the path is empty.
    EXPECT_EQ(failureOf<Item>(QJsonValue(QJsonArray())), "typeMismatch at ");
}

TEST(ItemAssignees, DerivedListsCombineTheListAndTheSingleAssignee)
{
    // The list wins when it has entries; otherwise assigneeId stands as a single user. Reminders
    // go to the assigned users, or to the creator when there are none: with just personP assigned,
    // creator B is reminded and concerned, while A is not, though assigneeId names A. Duplicates
    // are kept, so A, P, B, A gives the users A, B, A.
    const struct {
        const char* name;
        Item item;
        QList<Assignee> all;
        QStringList users;
        QStringList reminded;
        bool concernsA;
        bool concernsB;
    } cases[] = {
        {"empty list falls back to assigneeId", itemWith(QList<Assignee>(), "A", "B"), {userA}, {"A"}, {"A"}, true,
         false},
        {"assigneeId ignored beside a list", itemWith(QList<Assignee>{personP}, "A", "B"), {personP}, {}, {"B"}, false,
         true},
        {"nobody assigned concerns everybody", itemWith(std::nullopt, std::nullopt, "B"), {}, {}, {"B"}, true, true},
        {"users in order with duplicates", itemWith(QList<Assignee>{userA, personP, userB, userA}, std::nullopt, "C"),
         {userA, personP, userB, userA}, {"A", "B", "A"}, {"A", "B", "A"}, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.allAssignees(), c.all) << c.name;
        EXPECT_EQ(c.item.assignedUserIds(), c.users) << c.name;
        EXPECT_EQ(c.item.reminderRecipients(), c.reminded) << c.name;
        EXPECT_EQ(c.item.isAssigned("A"), c.users.contains("A")) << c.name;
        EXPECT_EQ(c.item.concerns("A"), c.concernsA) << c.name;
        EXPECT_EQ(c.item.concerns("B"), c.concernsB) << c.name;
    }
}

TEST(ItemAssignees, TogglingRemovesEveryCopyOrAppendsUpToTheLimit)
{
    // Builds users with ids "0" up to count - 1, so users(10) is a prefix of users(12) and a cut
    // at the end can be compared directly.
    auto users = [](int count) {
        QList<Assignee> list;
        for (int i = 0; i < count; ++i)
            list.append({Assignee::Kind::user, QString::number(i)});
        return list;
    };
    const Assignee newcomer{Assignee::Kind::user, QStringLiteral("new")};

    EXPECT_EQ(Item::toggling(userA, {userA, personP, userA}), (QList<Assignee>{personP}));
    EXPECT_EQ(Item::toggling(personP, {userA}), (QList<Assignee>{userA, personP}));
    // A person with a user's identifier is another assignee.
    EXPECT_EQ(Item::toggling({Assignee::Kind::person, "A"}, {userA}).size(), 2);
    // Ten is the limit: a newcomer to ten is dropped, a tenth after nine is let in, and a list
    // already at twelve comes back cut to its first ten.
    EXPECT_EQ(Item::toggling(newcomer, users(10)), users(10));
    EXPECT_EQ(Item::toggling(newcomer, users(9)), users(9) << newcomer);
    EXPECT_EQ(Item::toggling(newcomer, users(12)), users(10));
    // Removing applies no cap.
    EXPECT_EQ(Item::toggling({Assignee::Kind::user, "11"}, users(12)), users(11));
}

TEST(ItemEquality, EveryFieldCountsButIdentityIsTheId)
{
    const Item item = Item::fromJson(objectOf(goldenItem));
    Item reordered = item;
    reordered.order = QStringLiteral("b2");
    EXPECT_NE(reordered, item);
    EXPECT_EQ(reordered.id, item.id);

    // QList shares its data between copies until one is written, so changing a step of this copy
    // leaves the original alone. The two then differ in a single nested flag, which equality has
    // to notice.
    Item stepped = item;
    (*stepped.steps)[0].done = false;
    EXPECT_NE(stepped, item);
}

TEST(ItemModified, TimingChangesDropTheSeriesAnchorAndEdits)
{
    const Item item = Item::fromJson(objectOf(goldenItem));

    // The title has no part in the timing, so the series anchor and the calendar edits stay.
    // modified() does not touch version or updatedAt either.
    const Item renamed = item.modified([](ItemDraft& d) { d.title = QStringLiteral("Supper"); });
    EXPECT_EQ(renamed.title, "Supper");
    EXPECT_EQ(renamed.recurrenceBase, item.recurrenceBase);
    EXPECT_EQ(renamed.calendarEdits, item.calendarEdits);
    EXPECT_EQ(renamed.goalId, item.goalId);
    EXPECT_EQ(renamed.version, item.version);
    EXPECT_EQ(renamed.updatedAt, item.updatedAt);

    // An edit that does nothing gives back an equal item, so no field may be lost on the way
    // through the draft.
    EXPECT_EQ(item.modified([](ItemDraft&) {}), item);

    // Both recurrenceBase and calendarEdits go even when the change is a single second or lies
    // inside the recurrence. The edits dereference dueAt and recurrence, so they need an item such
    // as the golden one, where these are set.
    const std::function<void(ItemDraft&)> timingEdits[] = {
        [](ItemDraft& d) { d.dueAt = d.dueAt->addSecs(1); },
        [](ItemDraft& d) { d.startAt.reset(); },
        [](ItemDraft& d) { d.recurrence->until.reset(); },
        [](ItemDraft& d) { d.schedule.reset(); },
    };
    for (const auto& edit : timingEdits) {
        const Item moved = item.modified(edit);
        EXPECT_FALSE(moved.recurrenceBase);
        EXPECT_FALSE(moved.calendarEdits);
        EXPECT_EQ(moved.scene, item.scene);
    }

    // Turning a plain item into a repeating one counts as a timing change as well, so a
    // recurrenceBase left on it is dropped. The minimal item has none, so one is put there first.
    Item plain = Item::fromJson(objectOf(minimalItem));
    plain.recurrenceBase = RecurrenceBase{dateAt("2024-01-01T00:00:00Z"), std::nullopt};
    const Item repeating = plain.modified([](ItemDraft& d) { d.recurrence = Recurrence{}; });
    EXPECT_FALSE(repeating.recurrenceBase);
}
