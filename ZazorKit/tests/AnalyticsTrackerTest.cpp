/*
 * Drives AnalyticsTracker on a clock moved by hand, with its queue file in a temporary directory,
 * so delays, retries and restarts are checked without real waiting. A test builds a tracker with
 * make(), as a rule gives it the recording sender through connect(), tracks events, then runs
 * flush() or advances the clock until the scheduled flush comes. What went out is read from sent,
 * what still waits from the queue or the file. The fixture's flags and counters are read when the
 * tracker calls back, so a test can withdraw a permission or make a send fail halfway through.
 */
#include "ZazorKit/analytics/AnalyticsTracker.h"

#include "api/client/Json.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/files/FileWriteBehind.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace analytics_tracker_test {

using namespace std::chrono_literals;
using Batch = AnalyticsTracker::Batch;

// One call of the sender. The entry is added before the send waits or fails, so failed and
// cancelled attempts are counted like successful ones.
struct Sent {
    Batch batch;
    std::optional<QString> accountId;
    QDateTime at;
    AnalyticsTracker::Cancellation upload;
};

class AnalyticsTrackerTest : public ::testing::Test {
protected:
    ManualClock clock;
    TempDir dir;
    // Permission to send: without it tracked events stay in the queue. The flag below is
    // permission to collect: without it track() keeps nothing new and a starting tracker deletes
    // the file.
    bool allowed = true;
    bool collect = true;
    QList<Sent> sent;
    int failingSends = 0;
    std::chrono::milliseconds sendTakes{0};

    QString storePath() const { return dir.filePath(QStringLiteral("caches/analytics-opt-in-v1.json")); }
    // The queue file once every write asked of it is done.
    bool isStored() const
    {
        FileWriteBehind::settle();
        return dir.exists(QStringLiteral("caches/analytics-opt-in-v1.json"));
    }
    QJsonArray storedFile() const
    {
        FileWriteBehind::settle();
        return JsonReader::parse(dir.readFile(QStringLiteral("caches/analytics-opt-in-v1.json"))).toArray();
    }

    // Each call builds a new tracker over the same path, which is how the tests play a restart.
    // With kept false no path is set and the queue lives in memory only. Locale and channel are
    // plain words, so a test can pass ones the batch has no value for.
    std::unique_ptr<AnalyticsTracker> make(std::optional<QString> locale = QStringLiteral("ru"),
                                           std::optional<QString> channel = QStringLiteral("store"), bool kept = true)
    {
        AnalyticsTracker::Config config;
        config.anonId = QStringLiteral("install-anon");
        config.appVersion = QStringLiteral("2.0");
        config.appBuild = QStringLiteral("200");
        config.appChannel = std::move(channel);
        config.locale = std::move(locale);
        if (kept)
            config.storePath = storePath();
        config.flushDelay = 5s;
        // Both callbacks look at the fixture when called, so a flag changed after construction
        // reaches a tracker that is already running. They point into the fixture, so a tracker
        // must not outlive it.
        config.isAllowed = [this] { return allowed; };
        config.mayCollect = [this] { return collect; };
        return std::make_unique<AnalyticsTracker>(std::move(config), clock);
    }

    // Records each batch; waits sendTakes on the clock; fails while failingSends lasts.
    AnalyticsTracker::Send send()
    {
        // QCoro tasks start eagerly, so the body runs at once up to its first wait and sent has
        // the entry as soon as the tracker calls. After the wait the body still reads the fixture
        // through the lambda's own capture, so the callable must outlive an unfinished task.
        return [this](Batch batch, std::optional<QString> accountId, AnalyticsTracker::Cancellation upload) -> QCoro::Task<> {
            sent.append({std::move(batch), std::move(accountId), clock.now(), upload});
            if (sendTakes > 0ms)
                co_await clock.sleep(sendTakes);
            if (failingSends > 0) {
                --failingSends;
                throw std::runtime_error("offline");
            }
        };
    }

    QList<qsizetype> batchSizes() const
    {
        QList<qsizetype> sizes;
        for (const Sent& s : sent)
            sizes.append(s.batch.events.size());
        return sizes;
    }

    QStringList eventNames(const AnalyticsTracker& tracker) const
    {
        QStringList names;
        for (const AnalyticsTracker::Queued& queued : tracker.queue())
            names.append(queued.event.event);
        return names;
    }
};

// connect() with an account queues auth:session_ready itself, so the 119 tracked events make 120,
// cut into 50, 50 and 20. Equal send times show that the later batches did not wait for another
// flush delay.
TEST_F(AnalyticsTrackerTest, SendsOneIdentityInBatchesOfFiftyWithoutWaiting)
{
    auto tracker = make();
    tracker->connect(QStringLiteral("anon-1"), QStringLiteral("u1"), QStringLiteral("account"), send());
    for (int i = 1; i < 120; ++i)
        tracker->track(QStringLiteral("tasks:create"), {{QStringLiteral("n"), i}});
    // The file has to be there before the flush, or its absence at the end would prove nothing.
    ASSERT_TRUE(isStored());

    runTask(tracker->flush());

    EXPECT_EQ(batchSizes(), (QList<qsizetype>{50, 50, 20}));
    for (const Sent& s : sent) {
        EXPECT_EQ(s.at, sent.first().at);
        EXPECT_EQ(s.accountId, QStringLiteral("u1"));
        EXPECT_EQ(s.batch.anonId, QStringLiteral("anon-1"));
        EXPECT_EQ(s.batch.linkIdentity, true);
        EXPECT_EQ(s.batch.accessMode, Batch::AccessModePayload::account);
        EXPECT_EQ(s.batch.appChannel, Batch::AppChannelPayload::store);
        EXPECT_EQ(s.batch.locale, Batch::LocalePayload::ru);
        EXPECT_EQ(s.batch.appVersion, QStringLiteral("2.0"));
    }
    EXPECT_EQ(sent[0].batch.events[0].event, QStringLiteral("auth:session_ready"));
    EXPECT_EQ(sent[2].batch.events.last().properties->additionalProperties.value(QLatin1String("n")).toInt(), 119);
    EXPECT_TRUE(tracker->queue().isEmpty());
    EXPECT_FALSE(isStored());
    EXPECT_FALSE(tracker->isFlushing());
    EXPECT_FALSE(tracker->isFlushScheduled());
}

// A batch carries one identity, so a change of account or a switch to anonymous ends it. The six
// events leave as session_ready with tasks:create for u1, session_ready for u2, ai:ask and the
// voice failure anonymously, and the sync failure for u2 again. Batches of the same account are
// not joined across the anonymous ones.
TEST_F(AnalyticsTrackerTest, IdentitiesAndAnonymousEventsGoInTheirOwnBatches)
{
    auto tracker = make(QStringLiteral("de"), QStringLiteral("beta"));
    tracker->connect(QStringLiteral("anon-1"), QStringLiteral("u1"), QStringLiteral("account"), send());
    tracker->track(QStringLiteral("tasks:create"));
    tracker->connect(QStringLiteral("anon-2"), QStringLiteral("u2"), QStringLiteral("account"), send());
    tracker->track(QStringLiteral("ai:ask"));
    tracker->track(QStringLiteral("workflow:failure"), {{QStringLiteral("feature"), QStringLiteral("voice")}});
    tracker->track(QStringLiteral("workflow:failure"), {{QStringLiteral("feature"), QStringLiteral("sync")}});

    runTask(tracker->flush());

    ASSERT_EQ(batchSizes(), (QList<qsizetype>{2, 1, 1, 1, 1}));
    EXPECT_EQ(sent[0].accountId, QStringLiteral("u1"));
    EXPECT_EQ(sent[1].accountId, QStringLiteral("u2"));
    EXPECT_EQ(sent[1].batch.events[0].event, QStringLiteral("auth:session_ready"));
    // Each anonymous event has an identifier of its own, 36 characters long like a UUID without
    // braces, so the two cannot be tied to each other or to the account.
    for (const int anonymous : {2, 3}) {
        const Sent& s = sent[anonymous];
        EXPECT_FALSE(s.accountId);
        EXPECT_EQ(s.batch.linkIdentity, false);
        EXPECT_EQ(s.batch.accessMode, Batch::AccessModePayload::anonymous);
        EXPECT_NE(s.batch.anonId, QStringLiteral("anon-2"));
        EXPECT_EQ(s.batch.anonId.size(), 36);
    }
    EXPECT_NE(sent[2].batch.anonId, sent[3].batch.anonId);
    EXPECT_EQ(sent[4].accountId, QStringLiteral("u2"));
    // Words outside the service's sets are left out, not sent.
    EXPECT_FALSE(sent[0].batch.locale);
    EXPECT_FALSE(sent[0].batch.appChannel);

    tracker->setLocale(QStringLiteral("kk"));
    tracker->track(QStringLiteral("tasks:create"));
    runTask(tracker->flush());
    EXPECT_EQ(sent.last().batch.locale, Batch::LocalePayload::kk);
}

// One event more than the limit is tracked, e:0 to e:200, so the oldest is pushed out and 200
// remain.
TEST_F(AnalyticsTrackerTest, TheQueueKeepsTheNewestTwoHundred)
{
    auto tracker = make(QStringLiteral("ru"), QStringLiteral("store"), false);
    for (int i = 0; i <= AnalyticsTracker::queueLimit; ++i)
        tracker->track(QStringLiteral("e:%1").arg(i));
    ASSERT_EQ(tracker->queue().size(), AnalyticsTracker::queueLimit);
    EXPECT_EQ(tracker->queue().first().event.event, QStringLiteral("e:1"));
    EXPECT_EQ(tracker->queue().last().event.event, QStringLiteral("e:200"));

    // Nothing is kept, and the file goes, while collecting is not allowed.
    collect = false;
    tracker->track(QStringLiteral("e:late"));
    EXPECT_EQ(tracker->queue().last().event.event, QStringLiteral("e:200"));
}

// This form of connect() leaves the identity at the configured install-anon and records no event,
// so the batch holds just the three tracked ones, the first of them from before there was a
// sender.
TEST_F(AnalyticsTrackerTest, ABurstGoesOutAsOneRequestAfterTheDelay)
{
    auto tracker = make();
    tracker->track(QStringLiteral("a:1"));
    tracker->connect([this](Batch batch) { return send()(std::move(batch), std::nullopt, {}); });
    tracker->track(QStringLiteral("a:2"));
    tracker->track(QStringLiteral("a:3"));
    // The flush delay is 5 s: one millisecond short of it nothing has gone, and the last
    // millisecond releases all three events together.
    clock.advance(4999ms);
    EXPECT_TRUE(sent.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(batchSizes(), QList<qsizetype>{3});
    EXPECT_EQ(sent[0].batch.anonId, QStringLiteral("install-anon"));
    EXPECT_EQ(sent[0].batch.accessMode, Batch::AccessModePayload::anonymous);
    EXPECT_TRUE(tracker->queue().isEmpty());
}

// The first attempt comes after the 5 s flush delay. The failures then set waits of 10, 20, 40, 60
// and 60 s, doubling up to a ceiling of one minute, which gives attempts at 5, 15, 35, 75, 135 and
// 195 s.
TEST_F(AnalyticsTrackerTest, FailedUploadsBackOffAndASuccessResetsTheWait)
{
    auto tracker = make();
    failingSends = 5;
    tracker->connect(QStringLiteral("anon-1"), std::nullopt, QStringLiteral("guest"), send());
    const QDateTime start = clock.now();
    // The loop also ends when nothing sleeps any more, so a tracker that stopped retrying would
    // fail the comparison below instead of hanging the test.
    while (sent.size() < 6 && clock.advanceToNextSleep()) {
        // New events while a retry waits do not bring it forward.
        tracker->track(QStringLiteral("tasks:create"));
    }
    QList<qint64> attempts;
    for (const Sent& s : sent)
        attempts.append(start.secsTo(s.at));
    EXPECT_EQ(attempts, (QList<qint64>{5, 15, 35, 75, 135, 195}));
    EXPECT_EQ(tracker->failures(), 0);
    // Only the event recorded after the last upload is left.
    EXPECT_EQ(tracker->queue().size(), 1);
    EXPECT_EQ(sent[0].batch.events[0].event, QStringLiteral("guest:open"));

    // With the failures reset, the next upload comes 5 s after the one at 195 s, not after another
    // minute.
    tracker->track(QStringLiteral("tasks:create"));
    clock.advance(5s);
    EXPECT_EQ(start.secsTo(sent.last().at), 200);
}

// Events are still recorded without the permission to send. They wait in the queue, and neither an
// explicit flush nor an hour of time lets them out.
TEST_F(AnalyticsTrackerTest, NothingIsSentWithoutPermission)
{
    allowed = false;
    auto tracker = make();
    tracker->connect(QStringLiteral("anon-1"), QStringLiteral("u1"), QStringLiteral("account"), send());
    runTask(tracker->flush());
    clock.advance(1h);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(eventNames(*tracker), QStringList{"auth:session_ready"});

    // A permission withdrawn during a send keeps the batch queued.
    allowed = true;
    sendTakes = 1s;
    // The flush runs up to the wait inside the sender, so the batch is already handed over when
    // the permission goes. Although the send then succeeds, its event stays queued.
    QCoro::Task<> flushing = tracker->flush();
    allowed = false;
    clock.advance(1s);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(eventNames(*tracker), QStringList{"auth:session_ready"});
    EXPECT_FALSE(tracker->isFlushing());
}

// The first tracker is destroyed at the end of the inner scope, before another one reads the file.
// 1234 ms is less than the flush delay, so the scheduled send does not come and all three events
// remain.
TEST_F(AnalyticsTrackerTest, TheQueueFileSurvivesARestart)
{
    QList<AnalyticsTracker::Queued> before;
    {
        auto tracker = make();
        tracker->connect(QStringLiteral("anon-1"), QStringLiteral("u1"), QStringLiteral("account"),
                         [](Batch, std::optional<QString>, AnalyticsTracker::Cancellation) -> QCoro::Task<> { throw std::runtime_error("offline"); });
        clock.advance(1234ms);
        tracker->track(QStringLiteral("notes:open"),
                       {{QStringLiteral("nested"), QJsonObject{{QStringLiteral("list"), QJsonArray{1, "two", true}}}},
                        {QStringLiteral("x"), 1.5}});
        tracker->track(QStringLiteral("ai:ask"));
        before = tracker->queue();
    }
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(make()->queue(), before);

    // Index 0 is the session_ready event of connect(), so notes:open is at 1 and ai:ask at 2. The
    // latter is stored without an account although u1 was connected.
    const QJsonArray file = storedFile();
    const QJsonObject notes = file.at(1).toObject();
    EXPECT_EQ(notes.value(QLatin1String("accountId")).toString(), QStringLiteral("u1"));
    EXPECT_TRUE(notes.value(QLatin1String("event")).toObject().value(QLatin1String("timestamp")).isDouble());
    // Seconds since 2001-01-01 of 2026-01-15T09:00:01.234Z.
    EXPECT_DOUBLE_EQ(notes.value(QLatin1String("event")).toObject().value(QLatin1String("timestamp")).toDouble(),
                     790160401.234);
    EXPECT_FALSE(file.at(2).toObject().contains(QLatin1String("accountId")));
}

TEST_F(AnalyticsTrackerTest, OlderAndDamagedQueueFiles)
{
    // Bare events of an older version: the current identifier, anonymous.
    dir.writeFile(QStringLiteral("caches/analytics-opt-in-v1.json"),
                  R"([{"event":"a:1","properties":{},"timestamp":790000000.5,"uuid":"u-1"},{"event":"a:2"}])");
    auto tracker = make();
    ASSERT_EQ(tracker->queue().size(), 2);
    EXPECT_EQ(tracker->queue()[0].anonId, QStringLiteral("install-anon"));
    EXPECT_EQ(tracker->queue()[0].accessMode, QStringLiteral("anonymous"));
    EXPECT_FALSE(tracker->queue()[0].accountId);
    EXPECT_EQ(tracker->queue()[0].event.timestamp,
              QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(790000000500));
    // An event without an identifier gets one, so that it can leave the queue once sent.
    ASSERT_TRUE(tracker->queue()[1].event.uuid);
    // Connecting as anonymous records no event of its own, so the batch holds just the two events
    // of the file.
    tracker->connect(QStringLiteral("anon-1"), std::nullopt, QStringLiteral("anonymous"), send());
    runTask(tracker->flush());
    EXPECT_EQ(batchSizes(), QList<qsizetype>{2});
    EXPECT_TRUE(tracker->queue().isEmpty());

    dir.writeFile(QStringLiteral("caches/analytics-opt-in-v1.json"), "{not json");
    EXPECT_TRUE(make()->queue().isEmpty());

    // A user who declined: the file is deleted unread.
    dir.writeFile(QStringLiteral("caches/analytics-opt-in-v1.json"), R"([{"event":"a:1"}])");
    collect = false;
    EXPECT_TRUE(make()->queue().isEmpty());
    EXPECT_FALSE(isStored());
}

// The sender ignores the cancellation and succeeds a second later. That late success must not
// touch what came after discard(): the event tracked in between stays queued and the new identity
// holds.
TEST_F(AnalyticsTrackerTest, DiscardDuringAnUploadChangesNothingWhenItEnds)
{
    auto tracker = make();
    sendTakes = 1s;
    tracker->connect(QStringLiteral("anon-1"), QStringLiteral("u1"), QStringLiteral("account"), send());
    QCoro::Task<> flushing = tracker->flush();
    ASSERT_EQ(sent.size(), 1);
    ASSERT_TRUE(sent[0].upload);
    EXPECT_FALSE(sent[0].upload->isCancelled());

    // The upload in flight is ended on the network.
    tracker->discard(QStringLiteral("anon-new"));
    EXPECT_TRUE(sent[0].upload->isCancelled());
    EXPECT_TRUE(tracker->queue().isEmpty());
    EXPECT_FALSE(isStored());
    EXPECT_EQ(tracker->anonId(), QStringLiteral("anon-new"));
    EXPECT_FALSE(tracker->accountId());
    EXPECT_FALSE(tracker->isConnected());
    tracker->track(QStringLiteral("tasks:create"));

    clock.advance(1s);
    EXPECT_FALSE(tracker->isFlushing());
    EXPECT_EQ(eventNames(*tracker), QStringList{"tasks:create"});
    EXPECT_EQ(tracker->queue()[0].anonId, QStringLiteral("anon-new"));
    // discard() dropped the sender too, so the new event has nowhere to go and even an hour brings
    // no second send.
    clock.advance(1h);
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(AnalyticsTrackerTest, PageViewsAndErrorsAreDeduplicated)
{
    auto tracker = make();
    tracker->screen(QStringLiteral("/today"));
    clock.advance(999ms);
    tracker->screen(QStringLiteral("/today"));
    clock.advance(1ms);
    tracker->screen(QStringLiteral("/today"));
    tracker->screen(QStringLiteral("/ai"));
    tracker->screen(QStringLiteral("/items/:id"));
    EXPECT_EQ(eventNames(*tracker), (QStringList{"$pageview", "$pageview"}));
    EXPECT_EQ(tracker->queue()[0].event.properties->additionalProperties,
              (QMap<QString, QJsonValue>{{QStringLiteral("route"), QStringLiteral("/today")}}));

    // The two messages agree in their first 120 characters and differ in the next one only. 299 s
    // after the first, the second is taken as a repeat and dropped.
    const QString message = QString(120, QLatin1Char('m'));
    tracker->error(QStringLiteral("SyncError"), message + QStringLiteral("a"), QString(5000, QLatin1Char('s')),
                   QStringLiteral("/today"), true);
    clock.advance(299s);
    tracker->error(QStringLiteral("SyncError"), message + QStringLiteral("b"), std::nullopt, std::nullopt, true);
    ASSERT_EQ(tracker->queue().size(), 3);
    const QMap<QString, QJsonValue> properties = tracker->queue()[2].event.properties->additionalProperties;
    EXPECT_EQ(properties.value(QLatin1String("$exception_stack")).toString().size(), 4000);
    EXPECT_EQ(properties.value(QLatin1String("$exception_message")).toString(), message + QStringLiteral("a"));
    EXPECT_EQ(properties.value(QLatin1String("$exception_type")).toString(), QStringLiteral("SyncError"));
    EXPECT_EQ(properties.value(QLatin1String("handled")), QJsonValue(true));
    EXPECT_EQ(properties.value(QLatin1String("route")).toString(), QStringLiteral("/today"));

    // Now 300 s have passed since the recorded error, so it is recorded again. The repeat dropped
    // one second ago did not start the period anew.
    clock.advance(1s);
    tracker->error(QStringLiteral("SyncError"), message, std::nullopt, std::nullopt, false);
    EXPECT_EQ(tracker->queue().size(), 4);
    EXPECT_FALSE(tracker->queue()[3].event.properties->additionalProperties.contains(QLatin1String("$exception_stack")));

    // Errors need the permission to send, not only to collect.
    allowed = false;
    tracker->error(QStringLiteral("Other"), QStringLiteral("x"), std::nullopt, std::nullopt, false);
    EXPECT_EQ(tracker->queue().size(), 4);
}

// 81 flags are 324 code units, and 80 characters as read are 320. A cut at 80 code units would
// leave 20 flags, one at 80 code points 40.
TEST_F(AnalyticsTrackerTest, ErrorTextsAreCutByCharactersAsReadNotCodeUnits)
{
    auto tracker = make();
    // A flag is one character made of two symbols of two code units each.
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB0\xF0\x9F\x87\xBF");
    QString type;
    for (int i = 0; i < 81; ++i)
        type += flag;
    tracker->error(type, QStringLiteral("m"), std::nullopt, std::nullopt, false);
    EXPECT_EQ(tracker->queue()[0].event.properties->additionalProperties.value(QLatin1String("$exception_type")).toString().size(), 80 * 4);
}

// Connecting with the current identity changes nothing: no second auth:session_ready appears and
// the repeated /today is still dropped. A new identity forgets the last page, so the same route is
// recorded again. A guest adds guest:open, while anonymous adds no event.
TEST_F(AnalyticsTrackerTest, ConnectingTheSameIdentityAgainRecordsNothing)
{
    auto tracker = make();
    tracker->connect(QStringLiteral("anon-1"), QStringLiteral("u1"), QStringLiteral("account"), send());
    tracker->screen(QStringLiteral("/today"));
    tracker->connect(QStringLiteral("anon-1"), QStringLiteral("u1"), QStringLiteral("account"), send());
    tracker->screen(QStringLiteral("/today"));
    EXPECT_EQ(eventNames(*tracker), (QStringList{"auth:session_ready", "$pageview"}));

    tracker->connect(QStringLiteral("anon-1"), std::nullopt, QStringLiteral("guest"), send());
    tracker->screen(QStringLiteral("/today"));
    tracker->connect(QStringLiteral("anon-1"), std::nullopt, QStringLiteral("anonymous"), send());
    EXPECT_EQ(eventNames(*tracker), (QStringList{"auth:session_ready", "$pageview", "guest:open", "$pageview"}));
}

// A start's events are written once its first window has painted, in one
// write.
TEST_F(AnalyticsTrackerTest, AStartWritesItsEventsAfterTheFirstPaint)
{
    auto tracker = make();
    // The wait is begun through a static call and belongs to no single tracker, so painted() has
    // to end it before the test leaves.
    AfterFirstPaint::beginWaiting();
    tracker->screen(QStringLiteral("/today"));
    tracker->track(QStringLiteral("guest:open"));
    EXPECT_FALSE(isStored());

    AfterFirstPaint::painted();
    QCoreApplication::processEvents();
    const QJsonArray file = storedFile();
    EXPECT_EQ(file.size(), 2);
    EXPECT_EQ(make()->queue(), tracker->queue());
}

// A start reads what earlier runs queued once its window has painted, not
// before: the start's own events come after them, none is dropped although
// together they pass the limit, and the file then holds both. Forgetting everything before then
// drops the file's.
TEST_F(AnalyticsTrackerTest, AStartReadsTheStoredQueueAfterTheFirstPaint)
{
    {
        auto earlier = make();
        // One event short of the limit is stored, stored:0 to stored:198. With the start's own
        // three that makes 202, two over the limit, and all are kept.
        for (int i = 0; i < AnalyticsTracker::queueLimit - 1; ++i)
            earlier->track(QStringLiteral("stored:%1").arg(i));
    }
    // Reading passes between the file writer and the window's event loop, so one round may not be
    // enough. Four turns give each step its chance to run.
    auto settle = [] {
        for (int turn = 0; turn < 4; ++turn) {
            FileWriteBehind::settle();
            QCoreApplication::processEvents();
        }
    };

    AfterFirstPaint::beginWaiting();
    auto tracker = make();
    // A flush with nowhere to send (the application going inactive as its
    // window comes up) leaves the file unread too.
    runTask(tracker->flush());
    EXPECT_TRUE(tracker->queue().isEmpty());
    tracker->track(QStringLiteral("guest:open"));
    tracker->track(QStringLiteral("today:open"));
    tracker->track(QStringLiteral("ai:ask"));
    AfterFirstPaint::painted();
    settle();
    const QStringList names = eventNames(*tracker);
    ASSERT_EQ(names.size(), AnalyticsTracker::queueLimit + 2);
    EXPECT_EQ(names.first(), QStringLiteral("stored:0"));
    EXPECT_EQ(names.mid(names.size() - 4),
              (QStringList{QStringLiteral("stored:198"), QStringLiteral("guest:open"), QStringLiteral("today:open"),
                           QStringLiteral("ai:ask")}));
    EXPECT_EQ(make()->queue(), tracker->queue());

    AfterFirstPaint::beginWaiting();
    auto forgetting = make();
    // The discard comes while the file is still unread and must count for it too, or the 202
    // stored events would return after the paint.
    forgetting->discard(QStringLiteral("anon-2"));
    forgetting->track(QStringLiteral("guest:open"));
    AfterFirstPaint::painted();
    settle();
    EXPECT_EQ(eventNames(*forgetting), QStringList{QStringLiteral("guest:open")});
    EXPECT_EQ(eventNames(*make()), QStringList{QStringLiteral("guest:open")});
}

// The stored queue follows the writes on their way to the disk without the
// window's thread waiting for them: a write that ends only once the window's
// thread has gone on is let go, the stored events are read after it, and the
// start's own then follow them in the file.
TEST_F(AnalyticsTrackerTest, AStartReadsTheStoredQueueOnceTheWritesOnTheirWayAreDone)
{
    make()->track(QStringLiteral("stored:0"));
    QSemaphore windowWentOn;
    std::atomic<bool> letGo = false;

    AfterFirstPaint::beginWaiting();
    auto tracker = make();
    tracker->track(QStringLiteral("guest:open"));
    // This job keeps the writer busy until the window's thread releases the semaphore. If that
    // thread waited for the writer instead, tryAcquire would give up after 5 s and letGo would
    // stay false.
    FileWriteBehind::change(dir.filePath(QStringLiteral("other")),
                            [&] { letGo = windowWentOn.tryAcquire(1, 5000); });
    AfterFirstPaint::painted();
    // No settle() here: it would wait for the held job, which is released only further down.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(eventNames(*tracker), QStringList{QStringLiteral("guest:open")});
    windowWentOn.release();
    // The settle() calls also see to it that the job has ended before the semaphore and letGo,
    // which it uses by reference, go out of scope.
    for (int turn = 0; turn < 4; ++turn) {
        FileWriteBehind::settle();
        QCoreApplication::processEvents();
    }

    EXPECT_TRUE(letGo);
    EXPECT_EQ(eventNames(*tracker), (QStringList{QStringLiteral("stored:0"), QStringLiteral("guest:open")}));
    EXPECT_EQ(make()->queue(), tracker->queue());
}

}  // namespace analytics_tracker_test
