/*
 * Runs ItemsModel on top of a test account's local store and checks the order it shows, the
 * operations it queues and the events it reports. A test usually writes items straight into the
 * store, starts a model for one space or for everywhere, waits for its list, and then acts on it.
 * Direct store writes queue nothing, so whatever stands in the outbox came from the model. The
 * saved sort and the preferences live in the shared defaults, which is why several models in one
 * test can see each other's choice.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/items/ItemsModel.h"
#include "api/records/ItemDraft.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>

namespace items_model_test {

using namespace app_data_fixture;

// Opens the account once the base fixture is up and lets it go before the base fixture is torn
// down. A model keeps working on this data, so the tests make their models as locals, which end
// before TearDown runs.
class ItemsModelTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account(QStringLiteral("me"));
    }
    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }

    // An item as the service sent it, created `minute` minutes into the day.
    Item stored(const QString& id, int minute, std::optional<QString> order = std::nullopt,
                const QString& spaceId = QStringLiteral("s1"))
    {
        Item item;
        item.id = id;
        item.spaceId = spaceId;
        // The title repeats the id, so a list of ids is enough to recognise items in a failed
        // check.
        item.title = id;
        item.order = order;
        item.createdBy = QStringLiteral("me");
        // The minute goes straight into QTime, so it must stay within 0 to 59. Distinct minutes
        // give the items a definite order of creation.
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, minute), Qt::UTC);
        item.version = 1;
        data->store().upsertItem(item);
        return item;
    }

    static QStringList ids(const QList<Item>& items)
    {
        QStringList list;
        for (const Item& item : items)
            list.append(item.id);
        return list;
    }

    static void waitLoaded(ItemsModel& model)
    {
        // A failed ASSERT returns from this helper only. The calling test goes on, with the
        // timeout already recorded as its failure.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, eventWaitMs));
    }

    // Picks the reorder events out of those the fixture recorded, in the order they came, so that
    // a test can check both their number and their properties.
    QList<QJsonObject> reorders() const
    {
        QList<QJsonObject> found;
        for (const auto& [name, properties] : events) {
            if (name == "item:reorder")
                found.append(properties);
        }
        return found;
    }

    // Takes each queued patch whatever field it changes; a test that cares about the field looks
    // into "fields" itself.
    QList<QJsonObject> orderPatches()
    {
        QList<QJsonObject> patches;
        for (const QJsonObject& body : outbox(*data)) {
            if (body.value("op") == "patch")
                patches.append(body);
        }
        return patches;
    }
};

TEST_F(ItemsModelTest, SortInForceFollowsSavedChoiceThenOrderKeys)
{
    // Neither item has an order key and no sort is saved, which leaves the due sort in force.
    stored("a", 1);
    stored("b", 2);
    ItemsModel plain(ItemsModel::Scope::space("s1"), *data);
    plain.start();
    waitLoaded(plain);
    EXPECT_EQ(plain.sort(), ItemOrder::Sort::due);

    // The argument is an optional that holds a null string, not an empty optional, so the item
    // does have a key. That one key is enough to turn the running model to manual.
    stored("c", 3, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return plain.stored().size() == 3; }, eventWaitMs));
    EXPECT_EQ(plain.sort(), ItemOrder::Sort::manual) << "an empty key counts";

    // A saved choice wins over the keys: item c still has one, yet this model sorts by due.
    defaults->setValue(ItemsModel::sortKey("s1"), "due");
    ItemsModel saved(ItemsModel::Scope::space("s1"), *data);
    saved.start();
    waitLoaded(saved);
    EXPECT_EQ(saved.sort(), ItemOrder::Sort::due);

    // The saved word is matched with its case, so "Due" counts as no choice at all.
    defaults->setValue(ItemsModel::sortKey("s1"), "Due");
    EXPECT_FALSE(ItemsModel(ItemsModel::Scope::space("s1"), *data).selectedSort().has_value());

    // Everywhere has no space to save a choice under, so the sort lasts in the model alone and no
    // setting with an empty space id appears.
    ItemsModel everywhere(ItemsModel::Scope::everywhere(), *data);
    everywhere.setSort(ItemOrder::Sort::importance);
    EXPECT_EQ(everywhere.sort(), ItemOrder::Sort::importance);
    EXPECT_FALSE(defaults->contains(ItemsModel::sortKey(QString())));
}

TEST_F(ItemsModelTest, FirstManualMoveKeysEveryItemOnceAndReportsOnce)
{
    stored("a", 1);
    stored("b", 2);
    stored("c", 3);
    ItemsModel model(ItemsModel::Scope::space("s1"), *data);
    model.start();
    waitLoaded(model);
    const QList<Item> shown = model.ordered();
    ASSERT_EQ(ids(shown), (QStringList{"a", "b", "c"}));

    // The target is a gap in the list as it stood before the move: 0 is before the first item, 3
    // after the last of three. Item 1 moved to gap 1 therefore stays where it is.
    model.move(shown, {1}, 1);
    EXPECT_EQ(defaults->value(ItemsModel::sortKey("s1")).toString(), "manual") << "own position still saves manual";
    EXPECT_TRUE(orderPatches().isEmpty());
    EXPECT_TRUE(reorders().isEmpty());

    model.move(shown, {2}, 0);
    EXPECT_EQ(ids(model.ordered()), (QStringList{"c", "a", "b"}));
    const QList<QJsonObject> patches = orderPatches();
    // No item had a key to place c against, so a, b and c each get one, yet the user's single move
    // is reported once.
    EXPECT_EQ(patches.size(), 3);
    for (const QJsonObject& patch : patches)
        EXPECT_EQ(patch.value("fields").toObject().keys(), QStringList{"order"});
    ASSERT_EQ(reorders().size(), 1);
    EXPECT_EQ(reorders().at(0), (QJsonObject{{"surface", "space"}}));

    // Valid distinct keys: one write for the moved item only.
    const QList<Item> keyed = model.ordered();
    // The list is now c, a, b. Taking offset 0 to gap 3 puts c after b, and a and b keep their
    // keys, so the count goes from 3 patches to 4.
    model.move(keyed, {0}, 3);
    EXPECT_EQ(ids(model.ordered()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(orderPatches().size(), 4);
}

TEST_F(ItemsModelTest, MovesThatCannotApplyWriteNothing)
{
    stored("a", 1, QStringLiteral("V"));
    stored("b", 2, QStringLiteral("F"));
    stored("c", 3, QStringLiteral("k"));
    ItemsModel model(ItemsModel::Scope::space("s1"), *data);
    // The items have keys, which would put manual in force, so due is chosen here to get a list
    // whose order disagrees with them.
    model.setSort(ItemOrder::Sort::due);
    model.start();
    waitLoaded(model);
    const QList<Item> byDue = model.ordered();
    ASSERT_EQ(ids(byDue), (QStringList{"a", "b", "c"}));
    // Between "V" and "F", which are out of order: nothing to write.
    model.move(byDue, {2}, 1);
    // Keys compare by character code, F before V before k. Item c would need a key above "V" and
    // below "F", and there is none. The sort still turns to manual, which shows the order the keys
    // already give: b, a, c.
    EXPECT_TRUE(orderPatches().isEmpty());
    EXPECT_EQ(model.sort(), ItemOrder::Sort::manual);
    EXPECT_EQ(ids(model.ordered()), (QStringList{"b", "a", "c"}));

    // No offset, two offsets, one past the end of three items and one below zero: each is ignored.
    for (const QSet<int>& offsets : {QSet<int>{}, QSet<int>{0, 1}, QSet<int>{3}, QSet<int>{-1}})
        model.move(byDue, offsets, 0);
    ItemsModel everywhere(ItemsModel::Scope::everywhere(), *data);
    // Positions belong to a space, so a move in the everywhere list queues nothing even with valid
    // offsets.
    everywhere.move(byDue, {0}, 3);
    EXPECT_TRUE(orderPatches().isEmpty());
    EXPECT_TRUE(reorders().isEmpty());
}

TEST_F(ItemsModelTest, NewItemsFirstPutsUnkeyedNewestFirstInManualSort)
{
    defaults->setValue(QStringLiteral("prefs.behavior"), QVariantMap{{QStringLiteral("newItemsFirst"), true}});
    // One keyed item puts manual in force without a saved choice. The two items without keys go
    // above it, the later created first: 9:03, 9:02, then k1.
    stored("k1", 1, QStringLiteral("a"));
    stored("old", 2);
    stored("new", 3);
    ItemsModel model(ItemsModel::Scope::space("s1"), *data);
    model.start();
    waitLoaded(model);
    EXPECT_EQ(ids(model.ordered()), (QStringList{"new", "old", "k1"}));
}

TEST_F(ItemsModelTest, EverywhereListsWhatConcernsTheUserAndRestartsOnMineOnly)
{
    Item mine = stored("mine", 1, std::nullopt, QStringLiteral("s2"));
    Item theirs = stored("theirs", 2);
    // All the items are created by "me", so it is the assignee that keeps this one out of the
    // list. An item assigned to nobody stays in, and a done one is left out.
    theirs.assigneeId = QStringLiteral("other");
    data->store().upsertItem(theirs);
    Item nobody = stored("nobody", 3);
    mine.assigneeId = QStringLiteral("me");
    data->store().upsertItem(mine);
    Item done = stored("done", 4);
    done.status = ItemStatus::done;
    data->store().upsertItem(done);

    ItemsModel model(ItemsModel::Scope::everywhere(), *data);
    int restarts = 0;
    QObject::connect(&model, &ItemsModel::mineOnlyChanged, [&] { ++restarts; });
    model.start();
    waitLoaded(model);
    EXPECT_EQ(ids(model.ordered()), (QStringList{"mine", "nobody"}));

    model.setMineOnly(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.stored().size() == 1; }, eventWaitMs));
    EXPECT_EQ(ids(model.stored()), QStringList{"mine"});
    // Setting the value it already has sends no second signal, so the count stays at 1.
    model.setMineOnly(true);
    EXPECT_EQ(restarts, 1);
}

TEST_F(ItemsModelTest, QuickAddAndTakingBackAParsedTitle)
{
    ItemsModel everywhere(ItemsModel::Scope::everywhere(), *data);
    // There is no space to add to here, and below no title once the blanks are gone. The empty
    // outbox shows that neither call queued anything.
    EXPECT_FALSE(everywhere.add(QStringLiteral("buy milk tomorrow"), true).has_value());
    ItemsModel space(ItemsModel::Scope::space("s1"), *data);
    EXPECT_FALSE(space.add(QStringLiteral("   "), true).has_value());
    EXPECT_TRUE(outbox(*data).isEmpty());

    space.start();
    waitLoaded(space);
    const std::optional<DueFromTitle::Result> parsed = space.add(QStringLiteral("buy milk tomorrow"), true);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return space.stored().size() == 1; }, eventWaitMs));
    const QString parsedId = space.stored().at(0).id;

    // Taking back the parse deletes the item and creates another with the words as typed and no
    // due date. The count is 1 before and after, so the wait also looks for a new id.
    space.undoParse(parsedId, QStringLiteral("buy milk tomorrow"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return space.stored().size() == 1 && space.stored().at(0).id != parsedId;
    }, eventWaitMs));
    EXPECT_EQ(space.stored().at(0).title, "buy milk tomorrow");
    EXPECT_FALSE(space.stored().at(0).dueAt.has_value());

    space.undoParse(QStringLiteral("missing"), QStringLiteral("typed again"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return space.stored().size() == 2; }, eventWaitMs));
    QStringList ops;
    for (const QJsonObject& body : outbox(*data))
        ops.append(body.value("op").toString());
    // The add gives the first create, the undo a delete and a create. The unknown id has nothing
    // to delete, so its title only brings one more create.
    EXPECT_EQ(ops, (QStringList{"create", "delete", "create", "create"}));
}

TEST_F(ItemsModelTest, ToggleCompletesArchivedAndReopensDone)
{
    Item archived = stored("archived", 1);
    archived.status = ItemStatus::archived;
    data->store().upsertItem(archived);
    Item done = stored("done", 2);
    done.status = ItemStatus::done;
    data->store().upsertItem(done);
    ItemsModel model(ItemsModel::Scope::space("s1"), *data);
    // The model is never started: toggling works from the item passed in, not from the loaded
    // list. Any status but done is completed here, archived included, while done is reopened with
    // false.
    model.toggleDone(archived);
    model.toggleDone(done);
    const QList<QJsonObject> queued = outbox(*data);
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(queued.at(0).value("op"), "complete");
    EXPECT_EQ(queued.at(0).value("done"), true);
    EXPECT_EQ(queued.at(1).value("done"), false);
}

} // namespace items_model_test
