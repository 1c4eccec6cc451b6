/*
 * Drives LocalTransfer, which moves a guest's local workspace into an account, against an
 * in-memory store and a fake account. The transfer gets two callables: Upload, which hands each
 * body to the shared Account and returns the id it answers, and Progress, which records the
 * counts. What must survive between runs (acknowledgements, chosen destinations, the owning
 * account) lives in the store's meta values, so the tests run the same transfer again and compare
 * both sides. Spaces come before the items on them, and items before their completions, because
 * the later ones need the id their space was given.
 */
#include "store/workspace/LocalTransfer.h"

#include "api/client/APIError.h"
#include "api/client/JsonReader.h"
#include "platform/async/CopyOf.h"
#include "store/LocalStore.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace local_transfer_test {

using Calls = QList<QPair<qint64, qint64>>;

// The account's side of the import: it answers each body with the id the
// object is held under (the destination of a merged space, else the
// object's own), refuses the objects named in `refusals`, and fails the
// request numbered `brokenCall` (counting from 0) as a server error would.
struct Account {
    // Holds the accepted bodies alone: a refused or broken call throws before the append, so this
    // list shows what the account really took.
    QList<QJsonObject> received;
    QHash<QString, ZazorClient::APIError> refusals;
    std::optional<int> brokenCall;
    std::optional<QString> wrongAnswer;
    // Counts on across runs and is not reset, so a brokenCall of 3 hits the fourth upload of the
    // first run and not the rerun, whose uploads are numbered 4 and 5.
    int calls = 0;
    Calls progress;

    // Static, with the account passed by value, so the coroutine frame owns its own reference and
    // does not depend on the functor that started it.
    static QCoro::Task<QString> answer(std::shared_ptr<Account> account, QByteArray bytes)
    {
        const int call = account->calls++;
        if (account->brokenCall == call)
            throw ZazorClient::APIError(500, "server_error", "Try later");
        const QJsonObject value = QJsonDocument::fromJson(bytes).object().value("value").toObject();
        const QString id = value.value("id").toString();
        // Refusals are keyed by the bare object id, without the kind: "garden" refuses the space
        // of that id.
        if (const auto refusal = account->refusals.constFind(id); refusal != account->refusals.constEnd())
            throw *refusal;
        account->received.append(QJsonDocument::fromJson(bytes).object());
        // Comes after the append, so the body counts as received although the answer is one the
        // transfer must reject.
        if (account->wrongAnswer)
            co_return copyOf(*account->wrongAnswer);
        co_return value.contains("destinationSpaceId") ? value.value("destinationSpaceId").toString() : id;
    }

    static QCoro::Task<> record(std::shared_ptr<Account> account, qint64 completed, qint64 total)
    {
        account->progress.append({completed, total});
        co_return;
    }
};

// Not a coroutine itself: it passes its arguments to the static one, so nothing in the suspended
// code refers to this object.
struct Upload {
    std::shared_ptr<Account> account;
    QCoro::Task<QString> operator()(QByteArray body) const { return Account::answer(account, std::move(body)); }
};

struct Progress {
    std::shared_ptr<Account> account;
    QCoro::Task<> operator()(qint64 completed, qint64 total) const { return Account::record(account, completed, total); }
};

class LocalTransferTest : public ::testing::Test {
protected:
    // Declared before `transfer`, which takes the raw pointer when it is built; members are
    // destroyed in reverse order, so the store also outlives it.
    std::unique_ptr<LocalStore> store = LocalStore::open();
    LocalTransfer transfer{store.get(), "guest-1"};
    std::shared_ptr<Account> account = std::make_shared<Account>();

    // The fixture's guest owns the space unless another owner is given. The map position is there
    // so that a test can see it left out when a space is merged.
    static Space space(const QString& id, const QString& name, const QString& owner = "guest-1")
    {
        return Space::fromJson(QJsonObject{{"id", id},
                                           {"owner", QJsonObject{{"kind", "user"}, {"id", owner}}},
                                           {"kind", "home"},
                                           {"name", name},
                                           {"modules", QJsonArray{"tasks"}},
                                           {"encMode", "standard"},
                                           {"keyEpoch", 1},
                                           {"memberScope", "inherit"},
                                           {"map", QJsonObject{{"column", 1}, {"row", 2}}}});
    }

    // createdBy and version are set so that the first test can check that they are not sent.
    static Item item(const QString& id, const QString& spaceId, const QString& title)
    {
        return Item::fromJson(QJsonObject{{"id", id},
                                          {"spaceId", spaceId},
                                          {"type", "task"},
                                          {"title", title},
                                          {"status", "open"},
                                          {"createdBy", "guest-1"},
                                          {"createdAt", "2025-03-01T08:00:00.000Z"},
                                          {"updatedAt", "2025-03-01T08:00:00.000Z"},
                                          {"version", 7}});
    }

    // Spaces home and garden; i2 on home assigned to the guest, i1 on the
    // garden assigned to a person who happens to carry the guest's id; the
    // completion log holds one of i2, one of an item deleted since, and one
    // of i1 that has lost its space.
    void seed()
    {
        store->saveSpaces({space("home", "Home"), space("garden", "Garden")});
        Item mine = item("i2", "home", "Water plants");
        // The guest is assigned through assigneeId here and appears as a person in `assignees`
        // below: the first must become assignToSelf true, the second false, although the ids are
        // equal.
        mine.assigneeId = QStringLiteral("guest-1");
        store->upsertItem(mine);
        Item theirs = item("i1", "garden", "Dig");
        theirs.assignees = QList<Assignee>{{Assignee::Kind::person, "guest-1"}};
        store->upsertItem(theirs);
        // Of the three, c1 and c3 count towards the total and c2 does not: 2 spaces + 2 items + 2
        // completions = 6.
        store->setMeta("localCompletions", R"([{"id": "c1", "itemId": "i2", "spaceId": "home"},
            {"id": "c2", "itemId": "deleted", "spaceId": "home"}, {"id": "c3", "itemId": "i1"}])");
    }

    // Each run gets new functors over the same account, so what it received and the progress add
    // up until a test clears them.
    LocalTransfer::Report run(const QString& accountId, const QHash<QString, QString>& destinations = {})
    {
        return runTask(transfer.run(accountId, destinations, Upload{account}, Progress{account}));
    }

    // Gives "kind.id", the form the acknowledgement keys end in, such as "item.i2", in the order
    // of arrival.
    QStringList receivedIds() const
    {
        QStringList ids;
        for (const QJsonObject& body : account->received)
            ids.append(body.value("kind").toString() + "." + body.value("value").toObject().value("id").toString());
        return ids;
    }
};

TEST_F(LocalTransferTest, ResumesAfterAStopWithoutSendingAnythingTwice)
{
    seed();
    // Uploads 0 to 2 are home, garden and i2; number 3 is i1, which fails with status 500. A
    // refusal of one object would go into the report, while this ends the run.
    account->brokenCall = 3;
    try {
        run("acct", {{"garden", "acct-garden"}});
        ADD_FAILURE() << "a server error stops the run";
    } catch (const ZazorClient::APIError& error) {
        EXPECT_EQ(error.status, 500);
    }
    EXPECT_EQ(receivedIds(), (QStringList{"space.home", "space.garden", "item.i2"}));
    // The first pair is sent before any upload, then one follows each accepted object, so the
    // failed fourth adds none.
    EXPECT_EQ(account->progress, (Calls{{0, 6}, {1, 6}, {2, 6}, {3, 6}}));
    // The acknowledgement keeps the id the account answered, here the destination, because the
    // items of the garden are sent with that id later.
    EXPECT_EQ(store->meta("localTransferAck.space.garden"), QStringLiteral("acct-garden"));
    EXPECT_EQ(store->meta("localTransferAck.item.i1"), std::nullopt);

    const QJsonObject garden = account->received.at(1).value("value").toObject();
    EXPECT_EQ(garden.value("destinationSpaceId"), QJsonValue("acct-garden"));
    // A merged space goes into one the account already has, so its own owner and map position must
    // stay behind.
    EXPECT_FALSE(garden.contains("owner") || garden.contains("map"));
    const QJsonObject i2 = account->received.at(2).value("value").toObject();
    EXPECT_EQ(i2.value("assignToSelf"), QJsonValue(true));
    EXPECT_EQ(i2.value("dueAt"), QJsonValue::Undefined);
    EXPECT_EQ(i2.value("createdAt"), QJsonValue("2025-03-01T08:00:00.000Z"));
    for (const char* removed : {"createdBy", "assigneeId", "assignees", "attachments", "personId", "version"})
        EXPECT_FALSE(i2.contains(removed)) << removed;

    // The rerun keeps the stored destination and sends only the rest; the
    // completion without a space waits, in this run as in every other.
    account->received.clear();
    account->progress.clear();
    // No destinations are given this time: "acct-garden" has to come from the store.
    const LocalTransfer::Report report = run("acct");
    EXPECT_EQ(receivedIds(), (QStringList{"item.i1", "completion.c1"}));
    const QJsonObject i1 = account->received.at(0).value("value").toObject();
    EXPECT_EQ(i1.value("spaceId"), QJsonValue("acct-garden"));
    EXPECT_EQ(i1.value("assignToSelf"), QJsonValue(false));
    EXPECT_EQ(account->received.at(1).value("value").toObject().value("spaceId"), QJsonValue("home"));
    // Progress starts at 0 again and counts the three objects acknowledged earlier as well as the
    // two sent now: 3 + 2 = 5. The sixth, c3, cannot move it.
    EXPECT_EQ(account->progress, (Calls{{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}));
    EXPECT_EQ(report.completed, 5);
    EXPECT_EQ(report.total, 6);
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_EQ(report.failures.first().id(), QStringLiteral("completion.c3"));
    // The stored completion has no title, so the report shows its id.
    EXPECT_EQ(report.failures.first().title, QStringLiteral("c3"));
    EXPECT_EQ(report.failures.first().code, QStringLiteral("dependency_pending"));
    EXPECT_FALSE(report.isComplete());
    EXPECT_EQ(store->meta("localTransferComplete"), std::nullopt);

    // Part of the workspace is in "acct": no other account may take it.
    account->received.clear();
    try {
        // Three spaces and items were acknowledged under "acct" before the stop, which ties the
        // rest to that account.
        run("other");
        ADD_FAILURE() << "another account cannot continue the transfer";
    } catch (const ZazorClient::APIError& error) {
        EXPECT_EQ(error.code, QStringLiteral("local_transfer_account_mismatch"));
    }
    EXPECT_TRUE(account->received.isEmpty());
    EXPECT_EQ(store->meta("localTransferOwner"), QStringLiteral("acct"));
    // The guest's data is never touched.
    EXPECT_EQ(store->items(LocalStore::Filter::all()).size(), 2);
    EXPECT_EQ(store->spaces().size(), 2);
}

TEST_F(LocalTransferTest, ARefusedSpaceHoldsBackItsItemsAndCompletions)
{
    seed();
    store->setMeta("localTransferDestination.acct.home", "acct-home");
    // The refusal has status 422 and concerns one object: the run goes on with what does not
    // depend on the garden.
    account->refusals.insert("garden", ZazorClient::APIError(422, "space_limit", "Too many islands"));
    const LocalTransfer::Report report = run("acct", {{"home", ""}});

    // The empty destination removed the stored one: home is created anew.
    EXPECT_EQ(store->meta("localTransferDestination.acct.home"), std::nullopt);
    EXPECT_FALSE(account->received.at(0).value("value").toObject().contains("destinationSpaceId"));
    EXPECT_EQ(store->meta("localTransferAck.space.home"), QStringLiteral("home"));
    EXPECT_EQ(receivedIds(), (QStringList{"space.home", "item.i2", "completion.c1"}));
    // The three failures are the garden itself, i1 waiting for it, and c3 without a space; the
    // three completed are home, i2 and c1.
    ASSERT_EQ(report.failures.size(), 3);
    // The resource is taken from the report itself, so this line compares the title, the code and
    // the message.
    EXPECT_EQ(report.failures.at(0), (LocalTransfer::Failure{report.failures.at(0).resource, "Garden", "space_limit",
                                                             "Too many islands"}));
    EXPECT_EQ(report.failures.at(1).id(), QStringLiteral("item.i1"));
    EXPECT_EQ(report.failures.at(1).title, QStringLiteral("Dig"));
    EXPECT_EQ(report.failures.at(1).code, QStringLiteral("dependency_pending"));
    EXPECT_EQ(report.failures.at(2).id(), QStringLiteral("completion.c3"));
    EXPECT_EQ(report.completed, 3);
    EXPECT_FALSE(report.isComplete());
}

TEST_F(LocalTransferTest, EmptyWorkspaceCompletesAndRebindsUntilSomethingMoved)
{
    // With nothing to move the run still reports 0 of 0 once and marks the transfer complete.
    EXPECT_EQ(run("acct"), (LocalTransfer::Report{0, 0, {}}));
    EXPECT_EQ(account->progress, (Calls{{0, 0}}));
    EXPECT_EQ(store->meta("localTransferComplete"), QStringLiteral("true"));

    // Nothing was acknowledged, so another account may take the workspace.
    store->saveSpaces({space("home", "Home")});
    // Without a destination the space must be answered with its own id, "home"; any other id is an
    // error and must not be stored as an acknowledgement.
    account->wrongAnswer = QStringLiteral("acct-home");
    EXPECT_THROW(run("other"), LocalStore::Error);
    // The new owner is written and the completion mark removed before the upload, so both hold
    // although the run then failed.
    EXPECT_EQ(store->meta("localTransferOwner"), QStringLiteral("other"));
    EXPECT_EQ(store->meta("localTransferComplete"), std::nullopt);
    EXPECT_FALSE(store->hasLocalTransferAcks());

    account->wrongAnswer.reset();
    EXPECT_TRUE(run("other").isComplete());
    EXPECT_EQ(store->meta("localTransferComplete"), QStringLiteral("true"));
    // A complete run is run again without sending anything.
    account->received.clear();
    // The acknowledged space counts as completed without an upload, hence 1 of 1.
    EXPECT_EQ(run("other"), (LocalTransfer::Report{1, 1, {}}));
    EXPECT_TRUE(account->received.isEmpty());

    // Every space must be the guest's; nothing is sent otherwise.
    store->saveSpaces({space("home", "Home"), space("shared", "Shared", "someone")});
    try {
        run("other");
        ADD_FAILURE() << "a space of someone else is not the guest's to move";
    } catch (const LocalStore::Error& error) {
        EXPECT_EQ(error.kind(), LocalStore::Error::Kind::invalidValue);
    }
    EXPECT_TRUE(account->received.isEmpty());
}

TEST(LocalTransferResource, ReadsBackWhatItWrites)
{
    // The body is itself JSON text with quotes inside, so it must come back from the round trip
    // unchanged.
    const LocalTransfer::Resource resource{"s1", "space", R"({"kind":"space","value":{"id":"s1"}})"};
    EXPECT_EQ(LocalTransfer::Resource::fromJson(resource.toJson()), resource);
}

}  // namespace local_transfer_test
