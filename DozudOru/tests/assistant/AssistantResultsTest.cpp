/*
 * Turns assistant output into app data and checks what ends up in the store, the outbox and the
 * notice. Drafts are checked against the step limits and then become stored items with a queued
 * create, while edits are built as a plan, by hand or from JSON changes, and applied to an item
 * already stored. The tests share the fixture's `data`, plus `service`, which holds prepared
 * answers and records requests, and `engine`, which counts syncs. Since notices and queued
 * operations stay in `data`, a test that runs several cases on it clears the notice or filters the
 * outbox by item.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/app/AppDrafts.h"
#include "ZazorKit/assistant/AssistantApply.h"
#include "api/items/SyncMutationsNewItem.h"
#include "l10n/generated/Item.h"

#include <QtCore/QJsonArray>

namespace assistant_results_test {

using namespace app_data_fixture;

// Ids follow the index and the title is shared, so steps(2) gives "s0" and "s1", both titled
// "Step" and not done. Tests rely on these ids when they name steps in a plan.
QList<ItemStep> steps(int count, const QString& title = QStringLiteral("Step"))
{
    QList<ItemStep> list;
    for (int i = 0; i < count; ++i)
        list.append(ItemStep{QStringLiteral("s%1").arg(i), title, false, std::nullopt, std::nullopt});
    return list;
}

QList<SyncMutations::NewItem::NewStep> newSteps(QStringList titles)
{
    QList<SyncMutations::NewItem::NewStep> list;
    for (const QString& title : titles)
        list.append(SyncMutations::NewItem::NewStep{title});
    return list;
}

// Adds to the fixture the two things these tests need: the planner's view of an item, and the
// outbox narrowed down to one item.
class AssistantResultsTest : public AppDataEditTest {
protected:
    // Builds what AssistantApply::plan compares an edit with. The status is set to open whatever
    // the item holds, so pass open items only. Step ids are copied along with the titles, which
    // lets a plan point back at the stored steps.
    static AssistantApply::Candidate candidate(const Item& item)
    {
        AssistantApply::Candidate c;
        c.id = item.id;
        c.title = item.title;
        c.spaceId = item.spaceId;
        c.status = AssistantApply::Candidate::StatusPayload::open;
        for (const ItemStep& step : item.allSteps())
            c.steps.append({step.id, step.title, step.done});
        return c;
    }

    // The queued operations of one item, in order.
    QList<QJsonObject> queued(const QString& itemId)
    {
        QList<QJsonObject> entries;
        // The outbox is shared by all items of a test, so without this filter the entries of
        // earlier table rows would be counted for later ones.
        for (const QJsonObject& entry : outbox(*data)) {
            if (entry.value("itemId").toString() == itemId)
                entries.append(entry);
        }
        return entries;
    }
    // Keeps just the operation names, in queue order, so a test can compare a whole sequence at
    // once. An item with nothing queued gives an empty list.
    QStringList ops(const QString& itemId)
    {
        QStringList list;
        for (const QJsonObject& entry : queued(itemId))
            list.append(entry.value("op").toString());
        return list;
    }
};

TEST_F(AssistantResultsTest, BatchesOfDraftsAreCheckedAgainstTheLimitsFirst)
{
    // One character over the limit of 2000 for a step title.
    const QString tooLong(2001, QLatin1Char('a'));
    struct Row {
        const char* name;
        QList<QStringList> drafts;
        std::optional<QString> notice;
    };
    QStringList many;
    // One step over the limit of 50, so the list is refused for its count and not for any title.
    for (int i = 0; i < 51; ++i)
        many.append(QStringLiteral("step"));
    // A row without a notice is expected to pass, and an empty batch or a draft without steps
    // passes too. In the third row the second draft has a long title and the third has 51 steps;
    // the expected notice is the one for the long title, so the first draft that breaks a limit
    // decides.
    const QList<Row> rows{
        {"none", {}, std::nullopt},
        {"within", {{"a", "b", "c"}, {}}, std::nullopt},
        {"the second has a long step", {{"a"}, {"b", tooLong}, many}, L10n::Item::Card::stepTooLong(2000)},
        {"too many", {many}, L10n::Item::Card::stepsTooMany(50)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A notice left by the previous row would otherwise be read as this row's result.
        data->setNotice(std::nullopt);
        QList<SyncMutations::NewItem> drafts;
        for (const QStringList& titles : row.drafts) {
            SyncMutations::NewItem draft(QStringLiteral("space1"), QStringLiteral("Task"));
            draft.steps = newSteps(titles);
            drafts.append(draft);
        }
        EXPECT_EQ(data->checkNewItems(drafts), !row.notice);
        EXPECT_EQ(data->notice(), row.notice);
    }
    // The check only answers yes or no: even the accepted batches leave nothing in the outbox.
    EXPECT_TRUE(outbox(*data).isEmpty());
}

TEST_F(AssistantResultsTest, ADraftBecomesAStoredItemAndAQueuedCreate)
{
    SyncMutations::NewItem draft(QStringLiteral("space1"), QStringLiteral("Pack for the trip"),
                                 QDateTime(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC));
    draft.type = ItemType::shopping;
    draft.important = true;
    draft.notes = QStringLiteral("Warm clothes");
    draft.source = QStringLiteral("voice");
    draft.forFund = true;
    draft.startAt = QDateTime(QDate(2026, 1, 31), QTime(9, 0), Qt::UTC);
    draft.steps = newSteps({"Socks", "Coat", "Hat"});

    const std::optional<Item> item = data->createDraftItem(draft);
    // Must stop the test here, because the lines below dereference the optional.
    ASSERT_TRUE(item);
    EXPECT_EQ(data->store().item(item->id), item);
    EXPECT_EQ(item->type, ItemType::shopping);
    EXPECT_EQ(item->title, QStringLiteral("Pack for the trip"));
    EXPECT_EQ(item->notes, QStringLiteral("Warm clothes"));
    EXPECT_EQ(item->dueAt, draft.dueAt);
    EXPECT_EQ(item->startAt, draft.startAt);
    EXPECT_TRUE(item->isImportant());
    EXPECT_EQ(item->createdBy, QStringLiteral("acc1"));
    // A newly created item starts at version 0.
    EXPECT_EQ(item->version, 0);
    EXPECT_EQ(item->forFund, true);
    QSet<QString> ids;
    for (const ItemStep& step : item->allSteps()) {
        EXPECT_EQ(step.id.size(), 12);
        EXPECT_FALSE(step.done);
        ids.insert(step.id);
    }
    // The set drops duplicates, so a size of 3 proves both that all three steps arrived and that
    // their ids differ.
    EXPECT_EQ(ids.size(), 3);

    const QList<QJsonObject> entries = queued(item->id);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().value("op"), "create");
    const QJsonObject fields = entries.first().value("fields").toObject();
    EXPECT_EQ(fields.value("source"), "voice");
    EXPECT_EQ(fields.value("forFund"), true);

    // A draft the limits refuse is neither stored nor queued.
    QStringList many;
    for (int i = 0; i < 51; ++i)
        many.append(QStringLiteral("step"));
    // Only the steps change. The rest of the draft was accepted above, so the count of 51 is the
    // sole reason for the refusal.
    draft.steps = newSteps(many);
    EXPECT_FALSE(data->createDraftItem(draft));
    EXPECT_EQ(data->notice(), L10n::Item::Card::stepsTooMany(50));
    // Counts the whole outbox, since a refused draft returns no id to filter by. The one entry is
    // the create from the first half.
    EXPECT_EQ(outbox(*data).size(), 1);
}

TEST_F(AssistantResultsTest, TheDevicesCopyOfANewItemKeepsItsFundFlag)
{
    for (const bool asGuest : {false, true}) {
        SCOPED_TRACE(asGuest ? "guest" : "account");
        // Destroys the old data before the new one is built. With the assignment alone, the
        // right-hand side would run first and both would exist for a moment.
        data.reset();
        data = asGuest ? guest() : account();
        // A guest's space id is not known in advance, so it is read from the store.
        const QString space = asGuest ? data->store().spaces().at(0).id : QStringLiteral("space1");
        // The flag has three states, and an unset one has to stay unset instead of turning into
        // false.
        for (const std::optional<bool> forFund : {std::optional<bool>(true), std::optional<bool>(false),
                                                  std::optional<bool>()}) {
            SyncMutations::NewItem draft(space, QStringLiteral("Buy a tent"));
            draft.forFund = forFund;
            const std::optional<Item> item = AppDrafts::createDraftItem(*data, draft);
            ASSERT_TRUE(item);
            const std::optional<Item> stored = data->store().item(item->id);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->forFund, forFund);
        }
    }
}

// Each row: the assistant's changes to a stored item (one step, "Step"),
// the result, the operations the outbox then holds, and a look at the
// stored row and the notice.
TEST_F(AssistantResultsTest, EditPlansReachTheOutbox)
{
    const QString tooLong(2001, QLatin1Char('x'));
    struct Row {
        const char* name;
        QJsonObject changes;
        QList<ItemStep> steps;
        bool applied;
        QStringList ops;
        // Gets the item's queued operations, its row as stored after the edit, and the notice. The
        // row is empty once the item is deleted.
        std::function<void(const QList<QJsonObject>&, const std::optional<Item>&, const std::optional<QString>&)> check;
    };
    const QList<Row> rows{
        {"rename", {{"title", " Quarterly report "}}, steps(1), true, {"patch"},
         [](const auto& queued, const auto& row, const auto&) {
             // The surrounding spaces of the requested title are gone in both the queued patch and
             // the stored row.
             EXPECT_EQ(queued.first().value("fields").toObject().value("title"), "Quarterly report");
             EXPECT_EQ(queued.first().value("baseVersion").toInt(), 7);
             EXPECT_EQ(row->title, QStringLiteral("Quarterly report"));
         }},
        {"move", {{"place", QJsonObject{{"heard", "work"}, {"spaceId", "space2"}}}}, steps(1), true, {"patch"},
         [](const auto&, const auto& row, const auto&) { EXPECT_EQ(row->spaceId, QStringLiteral("space2")); }},
        {"due cleared", {{"due", QJsonValue()}}, steps(1), true, {"patch"},
         [](const auto& queued, const auto& row, const auto&) {
             // Clearing a date has to send an explicit null. A missing key would give an undefined
             // value, for which isNull() is false.
             EXPECT_TRUE(queued.first().value("fields").toObject().value("dueAt").isNull());
             EXPECT_FALSE(row->dueAt);
         }},
        {"repeat", {{"recurrence", QJsonObject{{"freq", "weekly"}}}}, steps(1), true, {"patch"},
         [](const auto&, const auto& row, const auto&) {
             ASSERT_TRUE(row->recurrence);
             EXPECT_EQ(row->recurrence->freq, Recurrence::Freq::weekly);
         }},
        {"steps added and ticked", {{"addSteps", QJsonArray{"Send it"}}, {"doneSteps", QJsonArray{"Step"}}}, steps(1),
         true, {"step_add", "step_update"},
         [](const auto&, const auto& row, const auto&) {
             // A failed ASSERT leaves only this lambda, which protects the at(1) below; the loop
             // still goes on to the next row.
             ASSERT_EQ(row->allSteps().size(), 2);
             EXPECT_TRUE(row->allSteps().at(0).done);
             EXPECT_EQ(row->allSteps().at(1).title, QStringLiteral("Send it"));
         }},
        {"completed", {{"done", true}}, steps(1), true, {"complete"},
         [](const auto&, const auto& row, const auto&) { EXPECT_TRUE(row->isDone()); }},
        {"delete wins over the rest", {{"delete", true}, {"title", "ignored"}, {"done", true}}, steps(1), true,
         {"delete"}, [](const auto&, const auto& row, const auto&) { EXPECT_FALSE(row); }},
        {"two steps one below the limit", {{"title", "New"}, {"addSteps", QJsonArray{"a", "b"}}}, steps(49), false, {},
         [](const auto&, const auto& row, const auto& notice) {
             // 49 steps plus 2 make 51, over the limit of 50. The plan is refused as a whole, so
             // the rename in the same edit is not applied either.
             EXPECT_EQ(row->title, QStringLiteral("Water the plants"));
             EXPECT_EQ(notice, L10n::Item::Card::stepsTooMany(50));
         }},
        {"a new step over the title limit", {{"addSteps", QJsonArray{tooLong}}}, steps(1), false, {},
         [](const auto&, const auto&, const auto& notice) { EXPECT_EQ(notice, L10n::Item::Card::stepTooLong(2000)); }},
        {"an old long step does not block", {{"addSteps", QJsonArray{"Short"}}}, steps(1, tooLong), true, {"step_add"},
         [](const auto&, const auto& row, const auto& notice) {
             // The length limit concerns added steps. The existing title of 2001 characters stays
             // and does not stop a short one from being added.
             EXPECT_EQ(row->allSteps().size(), 2);
             EXPECT_EQ(notice, std::nullopt);
         }},
        {"nothing to do", {}, steps(1), true, {}, [](const auto&, const auto&, const auto&) {}},
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        SCOPED_TRACE(row.name);
        data->setNotice(std::nullopt);
        // Each row gets its own item id ("item0", "item1" and so on), which keeps its operations
        // apart from those of the other rows.
        const Item item = stored(QStringLiteral("item%1").arg(i), row.steps);
        AssistantEdit edit;
        edit.changes = AssistantEdit::Changes::fromJson(row.changes);
        const AssistantApply::EditPlan plan = AssistantApply::plan(edit, candidate(item));
        EXPECT_EQ(runTask(data->applyAssistantEdit(plan, item.id)), row.applied);
        EXPECT_EQ(ops(item.id), row.ops);
        // Reads the row from the store again, because `item` is the copy from before the edit.
        row.check(queued(item.id), data->store().item(item.id), data->notice());
    }
}

TEST_F(AssistantResultsTest, DoneStepIdsThatAreDoneOrUnknownAreSkipped)
{
    QList<ItemStep> list = steps(2);
    list[0].done = true;
    const Item item = stored(QStringLiteral("item"), list);
    AssistantApply::EditPlan plan;
    // Of the three ids, "s0" is already done and "nope" matches no step, so only "s1" yields an
    // operation. The other two are passed over without failing the edit.
    plan.doneStepIds = {QStringLiteral("s0"), QStringLiteral("nope"), QStringLiteral("s1")};
    EXPECT_TRUE(runTask(data->applyAssistantEdit(plan, item.id)));
    EXPECT_EQ(ops(item.id), QStringList{"step_update"});
    EXPECT_TRUE(data->store().item(item.id)->allSteps().at(0).done);
    EXPECT_TRUE(data->store().item(item.id)->allSteps().at(1).done);
    // Unlike an unknown step, an unknown item makes the call return false.
    EXPECT_FALSE(runTask(data->applyAssistantEdit(plan, QStringLiteral("missing"))));
}

TEST_F(AssistantResultsTest, SkippingAnOccurrenceGoesToTheServiceOnItsLatestVersion)
{
    const QByteArray answer = R"({"id":"item","spaceId":"space1","type":"task","title":"Report","status":"open",
        "createdBy":"acc1","createdAt":"2026-01-01T09:00:00Z","updatedAt":"2026-01-02T09:00:00Z","version":9})";
    service.answer("GET /api/v1/items/item", 200, answer);
    // replace() changes the array in place, so it works on a temporary copy and the answer for the
    // GET keeps version 9.
    service.answer("PUT /api/v1/items/item/marks", 200, QByteArray(answer).replace("\"version\":9", "\"version\":10"));
    const Item item = stored(QStringLiteral("item"));
    AssistantApply::EditPlan plan;
    plan.skip = QDateTime(QDate(2026, 1, 27), QTime(18, 0), Qt::UTC);

    EXPECT_TRUE(runTask(data->applyAssistantEdit(plan, item.id)));
    ASSERT_EQ(service.count("PUT /api/v1/items/item/marks"), 1);
    // Taking the last request also shows that nothing was sent after the mark.
    const QJsonObject mark = QJsonDocument::fromJson(service.requests.last().body.value_or(QByteArray())).object();
    EXPECT_EQ(mark.value("outcome"), "skipped");
    // The version sent is the 9 just fetched with the GET, and the stored item then takes the 10
    // from the answer to the PUT.
    EXPECT_EQ(mark.value("version"), 9);
    EXPECT_EQ(data->store().item(item.id)->version, 10);
    EXPECT_EQ(data->notice(), std::nullopt);

    // A failed mark says so; what was queued before stays queued.
    service.answer("PUT /api/v1/items/item/marks", 409, R"({"error":{"code":"conflict","message":"no"}})");
    plan.fields.title = QStringLiteral("Weekly report");
    // Gives the plan work on both sides of the mark: the title is queued before it, and the
    // attachment would come after it. When the mark fails, the title patch stays in the outbox and
    // the attach request is never sent.
    plan.attach = {AssistantApply::EditPlan::Attach{QStringLiteral("c1"), QStringLiteral("f1")}};
    EXPECT_FALSE(runTask(data->applyAssistantEdit(plan, item.id)));
    EXPECT_EQ(data->notice(), L10n::Item::Marks::failed());
    EXPECT_EQ(service.count("POST /api/v1/ai/chats/c1/files/f1/attach"), 0);
    EXPECT_FALSE(ops(item.id).isEmpty());

    // With a completion the skip is ignored.
    const int marks = service.count("PUT /api/v1/items/item/marks");
    plan.attach.clear();
    // The skip date is still set in the plan, so an unchanged number of marks shows that
    // completing takes precedence.
    plan.complete = true;
    EXPECT_TRUE(runTask(data->applyAssistantEdit(plan, item.id)));
    EXPECT_EQ(service.count("PUT /api/v1/items/item/marks"), marks);
}

TEST_F(AssistantResultsTest, AGuestIgnoresTheSkip)
{
    data.reset();
    data = guest();
    const Item item = stored(QStringLiteral("item"));
    AssistantApply::EditPlan plan;
    plan.skip = QDateTime(QDate(2026, 1, 27), QTime(18, 0), Qt::UTC);
    // The plan holds nothing but the skip, and the call still reports success, without fetching
    // the item or sending a mark.
    EXPECT_TRUE(runTask(data->applyAssistantEdit(plan, item.id)));
    EXPECT_EQ(service.count("GET /api/v1/items/item"), 0);
    EXPECT_EQ(service.count("PUT /api/v1/items/item/marks"), 0);
}

TEST_F(AssistantResultsTest, AttachmentsSyncOnceWhenAnyWasAttached)
{
    const Item item = stored(QStringLiteral("item"));
    AssistantApply::EditPlan plan;
    using Attach = AssistantApply::EditPlan::Attach;
    plan.attach = {Attach{QStringLiteral("c1"), QStringLiteral("f1")}, Attach{QStringLiteral("c1"), QStringLiteral("f2")},
                   Attach{QStringLiteral("c1"), QStringLiteral("f3")}};
    // Syncs are compared with this starting count, not with zero, so earlier ones do not matter.
    const int before = engine->syncs;
    EXPECT_TRUE(runTask(data->applyAssistantEdit(plan, item.id)));
    // The last file is still requested although none of the attachments succeeds in this pass. The
    // edit returns true all the same, and no sync is started.
    EXPECT_EQ(service.count("POST /api/v1/ai/chats/c1/files/f3/attach"), 1);
    EXPECT_EQ(engine->syncs, before);

    // Now only "f2" gets a successful answer. One attached file out of three is enough for a sync,
    // and it happens once for the plan, not once per file.
    service.answer("POST /api/v1/ai/chats/c1/files/f2/attach", 200, R"({"id":"item","spaceId":"space1","type":"task",
        "title":"Report","status":"open","createdBy":"acc1","createdAt":"2026-01-01T09:00:00Z",
        "updatedAt":"2026-01-02T09:00:00Z","version":9})");
    EXPECT_TRUE(runTask(data->applyAssistantEdit(plan, item.id)));
    EXPECT_EQ(engine->syncs, before + 1);
}

}  // namespace assistant_results_test
