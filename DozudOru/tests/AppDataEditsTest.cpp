/*
 * Follows edits of tasks, items and steps from the application state into the local store, and
 * checks the queued mutation, the stored row and the notice shown when an edit is refused. An
 * account's edit changes the row and queues a mutation for the sync; a guest's changes the local
 * workspace and leaves the outbox empty. The fixture opens an account beforehand, and tests that
 * need other limits or a guest replace it. Time comes from a manual clock, so delayed edits happen
 * when a test advances it. Several tests switch the interface language for a scope to check the
 * wording of failures.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/guest/GuestMomentMemory.h"
#include "api/client/APIError.h"
#include "DozudOru/main/CompletionSound.h"
#include "api/items/SyncMutationsFields.h"
#include "api/records/ItemDraft.h"
#include "store/sqlite/SqliteError.h"
#include "store/tests/FullDisk.h"
#include "testing/LanguageScope.h"

#include <sqlite3.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace app_data_edits_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

using AppDataEdits = AppDataEditTest;

TEST_F(AppDataEdits, TypedTasksAreTrimmedParsedOnRequestAndQueued)
{
    // An empty result does not mean failure: a task stored without parsing returns one too, as the
    // next call shows. The outbox is what tells the two apart.
    EXPECT_FALSE(data->addTask(QStringLiteral("  \n "), QStringLiteral("space1"), true).has_value());
    EXPECT_TRUE(outbox(*data).isEmpty());
    EXPECT_EQ(engine->syncs, 0);

    EXPECT_FALSE(data->addTask(QStringLiteral("  buy milk tomorrow\n"), QStringLiteral("space1"), false).has_value());
    const std::optional<DueFromTitle::Result> parsed =
        data->addTask(QStringLiteral("buy bread tomorrow"), QStringLiteral("space1"), true);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->due.has_value());

    const QList<QJsonObject> queued = outbox(*data);
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(queued.at(0).value("op"), "create");
    EXPECT_EQ(queued.at(0).value("fields").toObject().value("title"), "buy milk tomorrow");
    // Without parsing, the word "tomorrow" stays in the title and no due date is queued.
    EXPECT_FALSE(queued.at(0).value("fields").toObject().contains("dueAt"));
    // The parsed title, not the typed one, goes into both the mutation and the row, so the two
    // cannot drift apart.
    EXPECT_EQ(queued.at(1).value("fields").toObject().value("title"), parsed->title);
    EXPECT_TRUE(queued.at(1).value("fields").toObject().contains("dueAt"));
    const std::optional<Item> row = data->store().item(queued.at(1).value("itemId").toString());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->title, parsed->title);
    EXPECT_EQ(row->createdBy, QStringLiteral("acc1"));
    // Comparing the id with its own upper-case form checks that it holds no lower-case letters.
    EXPECT_EQ(queued.at(1).value("mutationId").toString(), queued.at(1).value("mutationId").toString().toUpper());
    settle();
    // Two stored tasks ask for two syncs; the blank one asked for none. The requests run later,
    // hence the settling before the count.
    EXPECT_EQ(engine->syncs, 2);
}

TEST_F(AppDataEdits, AnEmptyPatchStoresNothingAndAFieldPatchCarriesTheBaseVersion)
{
    const Item item = stored(QStringLiteral("i1"));
    // With no field set there is nothing to send, so the edit is turned down before the store or
    // the outbox is touched.
    EXPECT_FALSE(data->update(item, {}, [](ItemDraft&) {}));
    EXPECT_TRUE(outbox(*data).isEmpty());

    SyncMutations::Fields fields;
    fields.title = QStringLiteral("Water the garden");
    // The change is given twice: the fields are what is queued, the function is what alters the
    // local row. Both must say the same, or the screen and the service would disagree.
    EXPECT_TRUE(data->update(item, fields, [](ItemDraft& draft) { draft.title = QStringLiteral("Water the garden"); }));
    const QJsonObject patch = outbox(*data).at(0);
    EXPECT_EQ(patch.value("op"), "patch");
    // The fixture stores its items at version 7, and the patch names that version as the one it
    // was based on.
    EXPECT_EQ(patch.value("baseVersion"), 7);
    EXPECT_EQ(data->store().item(QStringLiteral("i1"))->title, QStringLiteral("Water the garden"));
}

TEST_F(AppDataEdits, CompletingARepeatingItemQueuesTheOccurrenceAndLeavesTheRow)
{
    Recurrence daily;
    daily.freq = Recurrence::Freq::daily;
    const Item item = stored(QStringLiteral("r1"), {}, daily);
    EXPECT_TRUE(data->setCompleted(item, true));
    const QJsonObject complete = outbox(*data).at(0);
    EXPECT_EQ(complete.value("op"), "complete");
    EXPECT_EQ(complete.value("done"), true);
    // The occurrence is named by the item's due date, so the mutation says which repetition was
    // completed.
    EXPECT_EQ(complete.value("occurrence"), ZazorClient::encodeDate(*item.dueAt));
    // The local row stays open: completing one occurrence does not finish the repeating item.
    EXPECT_EQ(data->store().item(QStringLiteral("r1"))->status, ItemStatus::open);
}

TEST_F(AppDataEdits, TwoTicksOnARepeatingRowCompleteItOnceAfterThePause)
{
    Recurrence weekly;
    weekly.freq = Recurrence::Freq::weekly;
    const Item item = stored(QStringLiteral("r1"), {}, weekly);
    data->toggleDone(item);
    // A second tick within the pause neither undoes the first nor queues another completion.
    data->toggleDone(item);
    EXPECT_TRUE(data->showsDone(item));
    EXPECT_TRUE(outbox(*data).isEmpty());
    clock.advance(849ms);
    EXPECT_TRUE(outbox(*data).isEmpty());
    // The pause is 850 ms: after 849 nothing is queued, and one more millisecond queues the
    // completion.
    clock.advance(1ms);
    EXPECT_EQ(outbox(*data).size(), 1);
    // Once the occurrence is queued the tick disappears, since the row itself was open all along.
    EXPECT_FALSE(data->showsDone(item));

    Item done = stored(QStringLiteral("r2"), {}, weekly);
    done.status = ItemStatus::done;
    // Reopening has no pause: the mutation is in the outbox without the clock being moved.
    data->toggleDone(done);
    EXPECT_EQ(outbox(*data).last().value("done"), false);
}

TEST_F(AppDataEdits, StepListsBeyondTheAccountsLimitAreRefusedUnlessAlreadyThere)
{
    // The limits are placed both in the saved settings and in the service's answer, so the account
    // works with 2 steps and 10 characters whichever it reads.
    defaults->setValue(QStringLiteral("item-limits.acc2"), QByteArray(R"({"maxSteps":2,"maxStepTitleLength":10})"));
    service.answer("GET /api/v1/items/config", 200, R"({"maxSteps":2,"maxStepTitleLength":10})");
    data = account(QStringLiteral("acc2"));
    const Item small = stored(QStringLiteral("i1"), {step("a", "one")});
    SyncMutations::Fields fields;
    fields.title = QStringLiteral("x");
    // The limit is checked on the draft's resulting steps, three against two, although the fields
    // name only a title.
    EXPECT_FALSE(data->update(small, fields, [](ItemDraft& draft) {
        draft.steps = QList<ItemStep>{step("a", "one"), step("b", "two"), step("c", "three")};
    }));
    EXPECT_EQ(data->notice(), QStringLiteral("An item can have up to 2 steps."));
    EXPECT_TRUE(outbox(*data).isEmpty());

    const Item large = stored(QStringLiteral("i2"), {step("a", "one"), step("b", "two"), step("c", "three")});
    // This item already has three steps and the edit leaves them alone, so being over the limit
    // does not block a new title.
    EXPECT_TRUE(data->update(large, fields, [](ItemDraft& draft) { draft.title = QStringLiteral("x"); }));
}

TEST_F(AppDataEdits, AnItemThatWasNotStoredGivesNoIdentifier)
{
    EXPECT_TRUE(data->addItem(QStringLiteral("space1"), QStringLiteral("Plan")).has_value());
    // Closing the store makes the next write fail, which is the way this test gets an item that
    // was not stored.
    data->store().close();
    EXPECT_FALSE(data->addItem(QStringLiteral("space1"), QStringLiteral("Lost")).has_value());
    ASSERT_TRUE(data->notice().has_value());
    // Just the start is compared, because the rest is the store's own reason.
    EXPECT_TRUE(data->notice()->startsWith(QStringLiteral("Couldn't save on the device:")));
}

// A store that cannot be written ends the construction with the store's
// error, which the root view shows on its failure page in the program's
// words: a read-only file, and a disk without room (said in the interface
// language, not in SQLite's words).
TEST_F(AppDataEdits, AStoreThatCannotBeWrittenEndsTheConstruction)
{
    // Turns the outcome into text: the failure's reason, or "constructed" when nothing was thrown,
    // so that a missing failure shows up as a plain mismatch.
    const auto constructionFailure = [this]() -> QString {
        try {
            account();
        } catch (const std::exception& error) {
            return StoreFailureText::reason(error);
        }
        return QStringLiteral("constructed");
    };
    // The state is released first, so that the next construction has to open the file again and
    // meets the changed permissions.
    data.reset();
    const QString path = LocalStore::databaseURL(QStringLiteral("acc1"));
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_EQ(constructionFailure(), QStringLiteral("the file is read-only; changes are not saved"));
    // Write permission comes back before the next part; otherwise the full disk would be hidden
    // behind the read-only failure.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    store_tests::FullDisk disk;
    disk.setFull(true);
    // SQLite in write-ahead mode also needs room for its shared memory file, and a lack of it is
    // reported under a code of its own rather than as a full disk.
    disk.setNoRoomForSharedMemory(true);
    {
        // The scope restores the previous language at the end of the block, which the English
        // notice further down depends on.
        const LanguageScope russian(QStringLiteral("ru"));
        EXPECT_EQ(constructionFailure(), QStringLiteral("диск заполнен; изменения не сохраняются"));
    }
    // A store that opened says so at an edit that finds no room.
    disk.setFull(false);
    disk.setNoRoomForSharedMemory(false);
    data = account();
    disk.setFull(true);
    EXPECT_FALSE(data->addItem(QStringLiteral("space1"), QStringLiteral("Plan")).has_value());
    EXPECT_EQ(data->notice(), QStringLiteral("Couldn't save on the device: the disk is full; changes are not saved"));
    disk.setFull(false);

    const LanguageScope kazakh(QStringLiteral("kk"));
    // Both codes mean that there is no room, so the user reads the same sentence for either.
    for (const SqliteError& error : {SqliteError(SQLITE_FULL, SQLITE_FULL, QStringLiteral("database or disk is full")),
                                     SqliteError(SQLITE_IOERR, SQLITE_IOERR_SHMSIZE, QStringLiteral("disk I/O error"))}) {
        SCOPED_TRACE(error.what());
        EXPECT_EQ(StoreFailureText::reason(error), QStringLiteral("диск толы; өзгерістер сақталмайды"));
    }
    const SqliteError other(SQLITE_CORRUPT, SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"));
    // A failure without words of its own keeps SQLite's message, even while the interface is in
    // another language.
    EXPECT_EQ(StoreFailureText::reason(other), QString::fromUtf8(other.what()));
    // The store was opened on the full disk's file system: it closes before
    // that file system goes, or its connection calls into freed memory.
    data.reset();
}

TEST_F(AppDataEdits, AnEditUnderAMutationIdAlreadyQueuedIsAHarmlessRepeat)
{
    const Item item = stored(QStringLiteral("i1"));
    SyncMutations::Fields fields;
    fields.title = QStringLiteral("First");
    // Naming the mutation id here lets the test offer the same id a second time.
    EXPECT_TRUE(data->update(item, fields, [](ItemDraft& draft) { draft.title = QStringLiteral("First"); },
                             QStringLiteral("M1")));
    // The change under that id is queued already: the repeat reports it
    // stored, and the first change stays what is queued and shown.
    fields.title = QStringLiteral("Second");
    // The item is read from the store again, so the repeat starts from the current row and the id
    // is the one thing that makes it a repeat.
    EXPECT_TRUE(data->update(*data->store().item(QStringLiteral("i1")), fields,
                             [](ItemDraft& draft) { draft.title = QStringLiteral("Second"); }, QStringLiteral("M1")));
    EXPECT_EQ(data->store().item(QStringLiteral("i1"))->title, QStringLiteral("First"));
    ASSERT_EQ(outbox(*data).size(), 1);
    EXPECT_EQ(outbox(*data).at(0).value("fields").toObject().value("title"), "First");
    EXPECT_FALSE(data->notice().has_value());
}

TEST_F(AppDataEdits, DeletingQueuesTheDeleteAndRemovesTheRow)
{
    const Item item = stored(QStringLiteral("i1"));
    // The row goes at once, while the delete waits in the outbox for the sync.
    data->delete_(item);
    EXPECT_EQ(outbox(*data).at(0).value("op"), "delete");
    EXPECT_FALSE(data->store().item(QStringLiteral("i1")).has_value());
    EXPECT_FALSE(data->notice().has_value());
}

TEST_F(AppDataEdits, AGuestsEditsGoToTheWorkspaceAndCountAsCompletions)
{
    // The account's state is released before the guest's is opened; assigning alone would build
    // the new one while the old one was still open.
    data.reset();
    data = guest();
    const std::optional<QString> id = data->addItem(data->store().spaces().at(0).id, QStringLiteral("Tidy up"));
    ASSERT_TRUE(id.has_value());
    // A guest's new item goes straight into the workspace, and nothing is queued for a sync.
    EXPECT_TRUE(outbox(*data).isEmpty());
    const Item item = *data->store().item(*id);

    defaults->setValue(QStringLiteral("prefs.behavior"), QVariantMap{{QStringLiteral("completionSound"), true}});
    // The counter runs for the whole process, so the checks compare it with this starting value.
    const int plays = CompletionSound::plays();
    EXPECT_TRUE(data->setCompleted(item, true));
    EXPECT_EQ(data->store().item(*id)->status, ItemStatus::done);
    EXPECT_EQ(GuestMomentMemory::completed(*defaults), QStringList{*id});
    EXPECT_EQ(CompletionSound::plays(), plays + 1);
    data->setCompleted(*data->store().item(*id), false);
    // Opening the item again is not a completion and plays no sound.
    EXPECT_EQ(CompletionSound::plays(), plays + 1);
}

TEST_F(AppDataEdits, AGuestsRefusedEditIsToldInTheUsersWords)
{
    data.reset();
    data = guest();
    const QString space = data->store().spaces().at(0).id;
    const qsizetype before = data->store().items(LocalStore::Filter::all()).size();
    const LanguageScope russian(QStringLiteral("ru"));
    // The workspace refuses a title of 384 letters, and the count below shows that no part of the
    // item was stored.
    EXPECT_FALSE(data->addItem(space, QString(384, QLatin1Char('a'))).has_value());
    EXPECT_EQ(data->store().items(LocalStore::Filter::all()).size(), before);
    // The general opening and the reason are both in Russian, so the language applies to the whole
    // notice.
    EXPECT_EQ(data->notice(), QStringLiteral("Не удалось сохранить на устройстве: Не удалось изменить локальные данные. "
                                             "Исходная копия сохранена."));

    // A refusal without words of its own is still no wire code.
    const ZazorClient::APIError bare(400, QStringLiteral("invalid_local_operation"), QString());
    // With an empty message the code is still not shown; a general sentence takes its place.
    EXPECT_EQ(StoreFailureText::reason(bare), QStringLiteral("Что-то пошло не так"));
}

TEST_F(AppDataEdits, StepsAreAddedTrimmedWithinTheLimitsAndWithShortIds)
{
    defaults->setValue(QStringLiteral("item-limits.acc2"), QByteArray(R"({"maxSteps":2,"maxStepTitleLength":10})"));
    service.answer("GET /api/v1/items/config", 200, R"({"maxSteps":2,"maxStepTitleLength":10})");
    data = account(QStringLiteral("acc2"));
    const Item item = stored(QStringLiteral("i1"), {step("a", "one")});
    // A blank title is turned down without a notice, while one that is too long is explained to
    // the user: the next one has 20 characters against a limit of 10.
    EXPECT_FALSE(data->addStep(QStringLiteral("   "), item));
    EXPECT_FALSE(data->notice().has_value());
    EXPECT_FALSE(data->addStep(QStringLiteral("far too long a title"), item));
    EXPECT_EQ(data->notice(), QStringLiteral("This step exceeds 10 characters. Shorten it or move the details to a note."));
    // Clearing the notice keeps the earlier refusal from being mistaken for the outcome of the
    // next calls.
    data->setNotice(std::nullopt);

    EXPECT_TRUE(data->addStep(QStringLiteral("  two\n"), item));
    const Item after = *data->store().item(QStringLiteral("i1"));
    ASSERT_EQ(after.allSteps().size(), 2);
    const ItemStep added = after.allSteps().last();
    EXPECT_EQ(added.title, QStringLiteral("two"));
    // A step's id is eight lower-case hexadecimal digits, a dash and three more, 12 characters in
    // all.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{3}$")).match(added.id).hasMatch());
    const QJsonObject body = outbox(*data).at(0);
    EXPECT_EQ(body.value("op"), "step_add");
    // The mutation carries the id that the local row got, so both mean the same step.
    EXPECT_EQ(body.value("stepId"), added.id);

    // The list now holds two of two steps, so this title fails on the number of steps although its
    // five letters fit.
    EXPECT_FALSE(data->addStep(QStringLiteral("three"), after));
    EXPECT_EQ(data->notice(), QStringLiteral("An item can have up to 2 steps."));
}

TEST_F(AppDataEdits, TickingRenamingMovingAndRemovingSteps)
{
    const Item item = stored(QStringLiteral("i1"), {step("a", "one"), step("b", "two"), step("c", "three")});

    ItemStep taken = step("a", "one");
    taken.takenBy = QStringLiteral("someone");
    // The step is passed as it was before the tick: the call turns it done, stamps the clock's
    // time and clears who had taken it.
    data->updateStep(taken, item);
    const ItemStep ticked = data->store().item(QStringLiteral("i1"))->allSteps().at(0);
    EXPECT_TRUE(ticked.done);
    EXPECT_EQ(ticked.completedAt, clock.now());
    EXPECT_FALSE(ticked.takenBy.has_value());
    const QJsonObject tick = outbox(*data).last();
    EXPECT_EQ(tick.value("op"), "step_update");
    EXPECT_EQ(tick.value("done"), true);
    // The mutation names just what the tick changed; leaving the title out keeps a tick from
    // overwriting a rename.
    EXPECT_FALSE(tick.contains("title"));

    const qsizetype queued = outbox(*data).size();
    // After trimming, the title is the one the step already has: that counts as success, yet
    // nothing is queued. A blank title is a failure.
    EXPECT_TRUE(data->renameStep(QStringLiteral("b"), item, QStringLiteral(" two ")));
    EXPECT_FALSE(data->renameStep(QStringLiteral("b"), item, QStringLiteral("  ")));
    // A step cannot be moved before itself or before a step that is not in the list; either
    // attempt fails without a mutation.
    EXPECT_FALSE(data->moveStep(QStringLiteral("b"), item, QStringLiteral("b")));
    EXPECT_FALSE(data->moveStep(QStringLiteral("b"), item, QStringLiteral("zz")));
    EXPECT_EQ(outbox(*data).size(), queued);

    // The move starts from the stored item (the tick above is in it).
    EXPECT_TRUE(data->moveStep(QStringLiteral("a"), item, std::nullopt));
    const QList<ItemStep> moved = data->store().item(QStringLiteral("i1"))->allSteps();
    EXPECT_EQ(moved.last().id, QStringLiteral("a"));
    EXPECT_TRUE(moved.last().done);
    const QJsonObject move = outbox(*data).last();
    EXPECT_TRUE(move.value("beforeStepId").isNull());
    EXPECT_EQ(move.value("baseVersion"), 7);

    // Unlike a move, a removal does not check that the step is there: an unknown id is queued all
    // the same.
    data->removeStep(QStringLiteral("nope"), item);
    EXPECT_EQ(outbox(*data).last().value("op"), "step_remove");
    EXPECT_EQ(outbox(*data).last().value("stepId"), "nope");
}

TEST_F(AppDataEdits, ALongStepTitleIsKeptOnlyWhenItIsAlreadyTheTitle)
{
    defaults->setValue(QStringLiteral("item-limits.acc2"), QByteArray(R"({"maxSteps":10,"maxStepTitleLength":5})"));
    service.answer("GET /api/v1/items/config", 200, R"({"maxSteps":10,"maxStepTitleLength":5})");
    data = account(QStringLiteral("acc2"));
    const Item item = stored(QStringLiteral("i1"), {step("a", "a long title")});
    // The new title has 16 characters against a limit of 5, so the rename is refused with a
    // notice.
    EXPECT_FALSE(data->renameStep(QStringLiteral("a"), item, QStringLiteral("another long one")));
    EXPECT_EQ(data->notice(), QStringLiteral("This step exceeds 5 characters. Shorten it or move the details to a note."));
    // The present title, 12 characters long, is over the limit too, but giving it again changes
    // nothing: the call succeeds and the outbox stays empty. A title stored under a larger limit
    // therefore survives being confirmed unchanged.
    EXPECT_TRUE(data->renameStep(QStringLiteral("a"), item, QStringLiteral("a long title")));
    EXPECT_TRUE(outbox(*data).isEmpty());
}

}  // namespace app_data_edits_test
