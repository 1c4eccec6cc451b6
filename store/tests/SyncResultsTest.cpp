/*
 * Feeds hand-made service answers straight to SyncEngine::apply, with no service or sync run
 * involved, and checks what each leaves behind. A test queues a local edit of item i1 in an
 * in-memory store, builds an answer carrying that edit's mutation id and applies it. It then
 * compares the returned notice with the state of the store: the item, the queue entry, and the
 * metadata that keeps the last rejection and the rejected texts. The edit has to be queued first,
 * because the answer takes its id from the queued entry.
 */
#include "api/items/SyncMutations.h"
#include "l10n/engine/L10n.h"
#include "store/sync/SyncEngine.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace sync_results_test {

class SyncResults : public ::testing::Test {
protected:
    // The expected notices are English literals, so the language has to be set before an answer is
    // applied.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
    // The language is not tied to the fixture object, so without this later tests in the same
    // process would run in English.
    void TearDown() override { L10n::configure(QStringLiteral("ru"), {}); }

    // Stores the item as "Local" at version 3 together with the edit, so each call also resets
    // what an earlier case did to that item.
    LocalStore::QueuedMutation queue(const QByteArray& body, const QString& itemId = QStringLiteral("i1"))
    {
        const QString id = QStringLiteral("m%1").arg(++count_);
        store->enqueue(id, itemId, body, item(itemId, "Local", 3), false);
        // The last entry is the one just enqueued only while the queue holds no more than 100.
        return store->pending(100).last();
    }

    SyncMutationResult answer(const LocalStore::QueuedMutation& mutation, SyncMutationResult::Status status,
                              std::optional<QString> code = std::nullopt)
    {
        SyncMutationResult result{mutation.mutationId, status};
        result.code = std::move(code);
        return result;
    }

    std::unique_ptr<LocalStore> store = memoryStore();

private:
    // GoogleTest builds a new fixture for each test, so ids start again at m1 and stay distinct
    // within a test.
    int count_ = 0;
};

QByteArray createBody(const QString& title, const std::optional<QString>& notes, const QStringList& steps)
{
    SyncMutations::NewItem fields(QStringLiteral("s1"), title);
    fields.notes = notes;
    // Without steps the field stays unset instead of holding an empty list.
    if (!steps.isEmpty()) {
        QList<SyncMutations::NewItem::NewStep> list;
        for (const QString& step : steps)
            list.append({step});
        fields.steps = list;
    }
    return SyncMutations::create(QStringLiteral("x"), QStringLiteral("i1"), fields);
}

}  // namespace sync_results_test

using namespace sync_results_test;

TEST_F(SyncResults, RejectionTextsChooseTheLimitThenTheMessage)
{
    struct Case {
        std::optional<QString> code;
        std::optional<qint64> limit;
        std::optional<QString> message;
        QString text;
    };
    // A limit wins over a message only for codes whose text has a place for it: steps_too_many
    // with 50 ignores the message, while validation with 5 still shows "Bad date". With neither,
    // the general text is used.
    const QList<Case> cases{
        {"steps_too_many", 50, "ignored", "An item can have up to 50 steps."},
        {"steps_too_many", std::nullopt, "Too many", "Too many"},
        {"steps_too_many", std::nullopt, std::nullopt, "The change was rejected"},
        {"step_title_too_long", 2000, std::nullopt,
         "This step exceeds 2000 characters. Shorten it or move the details to a note."},
        {"validation", 5, "Bad date", "Bad date"},
    };
    for (const Case& c : cases) {
        const LocalStore::QueuedMutation mutation = queue(SyncMutations::stepUpdate("x", "i1", "s", 3, true, {}));
        SyncMutationResult result = answer(mutation, SyncMutationResult::Status::rejected, c.code);
        result.limit = c.limit;
        result.message = c.message;
        const std::optional<SyncNotice> notice = SyncEngine::apply(*store, result, mutation);
        EXPECT_EQ(notice, (SyncNotice{"i1", c.text}));
        // Each rejection replaces the previous text here, unlike rejectedText, which accumulates.
        EXPECT_EQ(store->meta("syncLastRejection"), c.text);
        EXPECT_FALSE(store->hasMutation(mutation.mutationId));
    }
    EXPECT_FALSE(store->meta("rejectedText"));  // toggling done keeps no text
}

TEST_F(SyncResults, RejectedTextsAreKeptOnceEachInOrder)
{
    // Title, notes and each step are joined by a blank line.
    const QString first = "Buy milk\n\n2 litres\n\nshop\n\npay";
    EXPECT_EQ(SyncEngine::recoverableText(createBody("Buy milk", "2 litres", {"shop", "pay"})), first);
    EXPECT_EQ(SyncEngine::recoverableText("not json"), std::nullopt);
    EXPECT_EQ(SyncEngine::recoverableText(SyncMutations::stepAdd("x", "i1", "s", "Call")), "Call");

    for (const QByteArray& body :
         {createBody("Buy milk", "2 litres", {"shop", "pay"}), createBody("Buy milk", "2 litres", {"shop", "pay"}),
          SyncMutations::stepAdd("x", "i1", "s", "Call")}) {
        const LocalStore::QueuedMutation mutation = queue(body);
        SyncEngine::apply(*store, answer(mutation, SyncMutationResult::Status::rejected), mutation);
    }
    // Three rejections leave two entries: the second create yields the same text as the first and
    // is not added again, then "Call" follows after the separator.
    EXPECT_EQ(store->meta("rejectedText"), first + "\n\n\u2014\u2014\n\nCall");
    EXPECT_FALSE(store->item("i1"));  // the rejected create is undone
}

TEST_F(SyncResults, MergedAnswersAlwaysMakeANotice)
{
    struct Case {
        std::optional<QString> code;
        std::optional<QStringList> fields;
        bool withItem;
        QString text;
    };
    // Without an item or field names both parts before the verb are empty, hence the leading
    // space. A code with its own text replaces the field list, so "title" is not mentioned in the
    // last case.
    const QList<Case> cases{
        {std::nullopt, QStringList{"dueAt", "assignees", "colour"}, true,
         "«Trip»: due date, assignee, colour was already changed on another device"},
        {std::nullopt, std::nullopt, false, " was already changed on another device"},
        {"assignee_not_member", QStringList{"title"}, true,
         "An assignee must be an island member or a person in its circle. Pets cannot be assigned tasks."},
    };
    for (const Case& c : cases) {
        const LocalStore::QueuedMutation mutation = queue("{}");
        SyncMutationResult result = answer(mutation, SyncMutationResult::Status::merged, c.code);
        result.rejectedFields = c.fields;
        if (c.withItem)
            result.item = item("i1", "Trip", 4);
        EXPECT_EQ(SyncEngine::apply(*store, result, mutation), (SyncNotice{"i1", c.text}));
        // The answer's item replaces the local one; without it the local edit stays in place.
        EXPECT_EQ(store->item("i1")->title, c.withItem ? "Trip" : "Local");
    }
}

TEST_F(SyncResults, AppliedDroppedAndUnfinishedAnswersMakeNoNotice)
{
    struct Case {
        SyncMutationResult::Status status;
        std::optional<QString> code;
        std::optional<QString> itemTitle;  // the local item afterwards, none when gone
        bool queued;
    };
    // A rejected answer with in_progress or server_error is not final: the edit stays queued and
    // the local title stands. Dropped with not_found removes the item, with duplicate it takes the
    // service's.
    const QList<Case> cases{
        {SyncMutationResult::Status::applied, std::nullopt, "Server", false},
        {SyncMutationResult::Status::dropped, "not_found", std::nullopt, false},
        {SyncMutationResult::Status::dropped, "duplicate", "Server", false},
        {SyncMutationResult::Status::rejected, "in_progress", "Local", true},
        {SyncMutationResult::Status::rejected, "server_error", "Local", true},
    };
    for (const Case& c : cases) {
        // A new store for each case, since some cases leave their edit queued or the item removed.
        auto fresh = memoryStore();
        store.swap(fresh);
        const LocalStore::QueuedMutation mutation = queue("{\"title\":\"Typed\"}");
        SyncMutationResult result = answer(mutation, c.status, c.code);
        // Set in all cases, so the expected title shows which answers make use of it.
        result.item = item("i1", "Server", 4);
        EXPECT_EQ(SyncEngine::apply(*store, result, mutation), std::nullopt);
        const std::optional<Item> local = store->item("i1");
        EXPECT_EQ(local ? std::optional(local->title) : std::nullopt, c.itemTitle);
        EXPECT_EQ(store->hasMutation(mutation.mutationId), c.queued);
        EXPECT_FALSE(store->meta("rejectedText"));
    }
}
