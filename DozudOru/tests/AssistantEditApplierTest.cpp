/*
 * Runs AssistantEditApplier::apply over a table of assistant changes and compares what lands in
 * the outbox and in the store. A row's JSON becomes AssistantEdit::Changes, AssistantApply::plan
 * weighs them against a candidate, and the plan goes to apply() with a callback that answers the
 * delete question. The candidate and the stored item must describe the same task, so candidate()
 * copies from the item that stored() returns. The rows share one AppData and one outbox, so a row
 * works on an item id of its own and reads back the entries with that id.
 */
#include "DozudOru/assistant/AssistantEditApplier.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/assistant/AssistantApply.h"

#include <QtCore/QJsonArray>

namespace assistant_edit_applier_test {

using namespace app_data_fixture;

class AssistantEditApplierTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
    }
    void TearDown() override
    {
        // The data goes before the base TearDown runs; left alone, it would live on until the
        // fixture object itself is destroyed.
        data.reset();
        AppDataTest::TearDown();
    }

    // Writes the item straight to the store and returns the same value, so that the test can hand
    // apply() the state from before the change.
    Item stored(const QString& id)
    {
        Item item;
        item.id = id;
        item.spaceId = QStringLiteral("space1");
        item.title = QStringLiteral("Report");
        item.steps = QList<ItemStep>{ItemStep{QStringLiteral("s1"), QStringLiteral("Collect numbers"), false,
                                              std::nullopt, std::nullopt}};
        item.dueAt = QDateTime(QDate(2026, 1, 20), QTime(18, 0), Qt::UTC);
        item.createdBy = QStringLiteral("acc1");
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        // The rename row expects this 7 again as the baseVersion of its queued patch.
        item.version = 7;
        data->store().upsertItem(item);
        return item;
    }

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
};

// Each row: the assistant's changes, whether the person confirms a delete,
// and the operations the outbox must then hold with what the stored row shows.
TEST_F(AssistantEditApplierTest, PlansReachTheOutbox)
{
    struct Row {
        const char* name;
        QJsonObject changes;
        bool confirms;
        QStringList ops;
        std::function<void(const QList<QJsonObject>&, const std::optional<Item>&)> check;
    };
    const QList<Row> rows{
        {"rename", {{"title", " Quarterly report "}}, false, {"patch"},
         [](const auto& queued, const auto& row) {
             // The row's title has a space at both ends, and neither the queued field nor the
             // stored row may keep them.
             EXPECT_EQ(queued.first().value("fields").toObject().value("title"), "Quarterly report");
             EXPECT_EQ(queued.first().value("baseVersion").toInt(), 7);
             EXPECT_EQ(row->title, QStringLiteral("Quarterly report"));
         }},
        {"move", {{"place", QJsonObject{{"heard", "work"}, {"spaceId", "space2"}}}}, false, {"patch"},
         [](const auto& queued, const auto& row) {
             EXPECT_EQ(queued.first().value("fields").toObject().value("spaceId"), "space2");
             EXPECT_EQ(row->spaceId, QStringLiteral("space2"));
         }},
        {"due", {{"due", "2026-01-22T09:00:00.000Z"}}, false, {"patch"},
         [](const auto&, const auto& row) {
             EXPECT_EQ(row->dueAt, QDateTime(QDate(2026, 1, 22), QTime(9, 0), Qt::UTC));
         }},
        {"due cleared", {{"due", QJsonValue()}}, false, {"patch"},
         [](const auto& queued, const auto& row) {
             // A key that is absent reads as undefined, for which isNull() is false. So this
             // passes only if the patch carries dueAt as an explicit null.
             EXPECT_TRUE(queued.first().value("fields").toObject().value("dueAt").isNull());
             EXPECT_FALSE(row->dueAt);
         }},
        {"repeat", {{"recurrence", QJsonObject{{"freq", "weekly"}}}}, false, {"patch"},
         [](const auto&, const auto& row) {
             ASSERT_TRUE(row->recurrence);
             EXPECT_EQ(row->recurrence->freq, Recurrence::Freq::weekly);
         }},
        {"steps", {{"addSteps", QJsonArray{"Send it"}}, {"doneSteps", QJsonArray{"numbers collected"}}}, false,
         {"step_add", "step_update"},
         [](const auto&, const auto& row) {
             // The change names the step as "numbers collected" while the stored title is "Collect
             // numbers"; the step has to be found all the same. It stays at index 0, and the added
             // step comes after it.
             ASSERT_EQ(row->allSteps().size(), 2);
             EXPECT_TRUE(row->allSteps().at(0).done);
             EXPECT_EQ(row->allSteps().at(1).title, QStringLiteral("Send it"));
         }},
        {"delete refused", {{"delete", true}}, false, {},
         [](const auto&, const auto& row) { EXPECT_TRUE(row); }},
        {"delete confirmed", {{"delete", true}, {"title", "ignored"}}, true, {"delete"},
         [](const auto&, const auto& row) { EXPECT_FALSE(row); }},
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        SCOPED_TRACE(row.name);
        const Item item = stored(QStringLiteral("item%1").arg(i));
        AssistantEdit edit;
        edit.changes = AssistantEdit::Changes::fromJson(row.changes);
        const AssistantApply::EditPlan plan = AssistantApply::plan(edit, candidate(item));
        int asked = 0;
        const bool applied = AssistantEditApplier::apply(*data, item, plan, [&](const Item&) {
            ++asked;
            return row.confirms;
        });
        EXPECT_EQ(asked, plan.remove ? 1 : 0);
        // An empty ops list also means that apply() returns false, as for the refused delete.
        EXPECT_EQ(applied, !row.ops.isEmpty());
        QList<QJsonObject> queued;
        QStringList ops;
        // Entries are taken in the outbox's own order, so the steps row also checks that step_add
        // is queued before step_update.
        for (const QJsonObject& entry : outbox(*data)) {
            if (entry.value("itemId").toString() == item.id) {
                queued.append(entry);
                ops.append(entry.value("op").toString());
            }
        }
        // The confirmed delete carries a new title too, yet its list is "delete" alone: no patch
        // goes out beside it.
        EXPECT_EQ(ops, row.ops);
        row.check(queued, data->store().item(item.id));
    }
}

}  // namespace assistant_edit_applier_test
