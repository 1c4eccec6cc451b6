/*
 * Drives a SearchModel over a local store while a manual clock decides when its typing delay ends
 * and a hook on the store's SQL steps counts, holds or fails the reads. A test sets a query,
 * advances the clock by 150 ms and then runs the event loop through settle(), because the read
 * runs outside the test's thread. The atomics and the semaphore are shared between the two sides:
 * the test sets them, and the hook acts on them in the middle of a search.
 */
#include "DozudOru/root/search/SearchModel.h"

#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"
#include "testing/ManualClock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QSemaphore>

#include <gtest/gtest.h>

#include <atomic>

namespace search_model_test {

using namespace std::chrono_literals;

class SearchModelTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalStore> store = LocalStore::open();
    ManualClock clock;
    std::atomic<int> reads{0};
    // When set, a read waits for a release before it goes on.
    std::atomic<bool> holding{false};
    QSemaphore released;
    std::atomic<bool> failing{false};
    std::atomic<bool> begun{false};
    // Declared last, since members are built in order and the model is made from the store and the
    // clock.
    std::unique_ptr<SearchModel> model = std::make_unique<SearchModel>(*store, clock);

    void SetUp() override
    {
        for (const auto& [id, title] : {std::pair{"i1", "Buy milk"}, std::pair{"i2", "Bake bread"}}) {
            Item item;
            item.id = QString::fromLatin1(id);
            item.spaceId = QStringLiteral("s1");
            item.title = QString::fromLatin1(title);
            item.createdBy = QStringLiteral("u1");
            item.createdAt = item.updatedAt = clock.now();
            store->upsertItem(item);
        }
        // A search is one read transaction that steps full-text statements
        // among reads of other tables: it starts at the first full-text step
        // after its transaction began.
        store->database().setStepHook([this](const QByteArray& sql) {
            if (sql.startsWith("BEGIN")) {
                begun = true;
                return;
            }
            // begun turns false at the first MATCH, so a search that steps several full-text
            // statements still counts as one read.
            if (!begun || !sql.contains("MATCH"))
                return;
            begun = false;
            // Counted before the wait below, so a test can see that a read has started while it is
            // still held.
            ++reads;
            if (holding)
                released.acquire();
            if (failing)
                throw std::runtime_error("disk gone");
        });
    }
    void TearDown() override
    {
        // A test that ends early on an ASSERT may leave a read waiting; these permits let it go on
        // before the model is destroyed.
        released.release(10);
        model.reset();
    }

    // Runs the event loop until the model has published an answer.
    bool settle()
    {
        // Five seconds of real time, not of the manual clock, bound the wait; on a timeout the
        // result is false.
        const QDeadlineTimer deadline(5000);
        while (model->isSearching() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !model->isSearching();
    }
    QStringList titles() const
    {
        QStringList list;
        for (const SearchResults::ItemHit& hit : model->results().items)
            list.append(hit.item.title);
        return list;
    }
};

TEST_F(SearchModelTest, TypingInABurstRunsOneSearchForTheLastText)
{
    model->setQuery(QStringLiteral("m"));
    clock.advance(100ms);
    model->setQuery(QStringLiteral("mi"));
    clock.advance(100ms);
    model->setQuery(QStringLiteral("mil"));
    EXPECT_TRUE(model->isSearching());
    // The last text came at 200 ms, so this is 349 ms: a delay counted from the first text would
    // have ended at 150 ms. One more millisecond completes the 150 ms after "mil".
    clock.advance(149ms);
    EXPECT_EQ(reads, 0);
    clock.advance(1ms);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Buy milk")});

    // The same text again searches again; the answer stays on screen meanwhile.
    model->setQuery(QStringLiteral("mil"));
    EXPECT_TRUE(model->isSearching());
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Buy milk")});
    clock.advance(150ms);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reads, 2);
}

TEST_F(SearchModelTest, BlankTextClearsAtOnceAndAShortWordReadsNothing)
{
    model->setQuery(QStringLiteral("bread"));
    clock.advance(150ms);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(model->results().isEmpty());

    model->setQuery(QStringLiteral(" \n\t"));
    EXPECT_FALSE(model->isSearching());
    EXPECT_TRUE(model->results().isEmpty());

    // A short word still waits out the delay as a search does, but ends without a read, so the
    // count stays at the one made for "bread".
    model->setQuery(QStringLiteral("b"));
    EXPECT_TRUE(model->isSearching());
    clock.advance(150ms);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(model->results().isEmpty());
    EXPECT_EQ(reads, 1) << "one letter is no query";
}

TEST_F(SearchModelTest, AFailingReadSaysSoUntilASearchReads)
{
    failing = true;
    model->setQuery(QStringLiteral("milk"));
    clock.advance(150ms);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(model->results().isEmpty());
    EXPECT_TRUE(model->failed());

    failing = false;
    model->setQuery(QStringLiteral("milk"));
    clock.advance(150ms);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->failed());
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Buy milk")});

    failing = true;
    model->setQuery(QStringLiteral("bread"));
    clock.advance(150ms);
    ASSERT_TRUE(settle());
    model->setQuery(QString());
    EXPECT_FALSE(model->failed()) << "a blank field searches nothing";
}

TEST_F(SearchModelTest, AStaleAnswerIsNeverPublished)
{
    holding = true;
    model->setQuery(QStringLiteral("milk"));
    clock.advance(150ms);
    // settle() would wait in vain here, as the search cannot end while its read is held; the count
    // tells that the read has begun.
    const QDeadlineTimer deadline(5000);
    while (reads == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(reads, 1) << "the first read is running";

    model->setQuery(QString());
    EXPECT_FALSE(model->isSearching());
    model->setQuery(QStringLiteral("bread"));
    clock.advance(150ms);
    // One permit frees the held "milk" read and the other the "bread" read, which also waits
    // because holding is still set.
    released.release(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Bake bread")});
    // Gives a late "milk" answer the chance to arrive and replace the titles.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Bake bread")});
}

}  // namespace search_model_test
