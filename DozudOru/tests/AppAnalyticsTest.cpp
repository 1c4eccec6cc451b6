/*
 * Checks which events the analytics facade lets into the queue, its file and the sender under each
 * state of the user's decision, how repeated failures are thinned out and how a system version is
 * shortened. The fixture puts a real tracker and a real consent object, over temporary storage and
 * a manual clock, behind the static facade; its sender only collects batches in a list. The facade
 * and its throttle are shared by the whole process, so they are reset on both sides of each
 * fixture test. Tests report through the facade and then read the queue, the batches, or the file
 * once pending writes have settled.
 */
#include "DozudOru/analytics/AppAnalytics.h"

#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "ZazorKit/analytics/CrashLog.h"
#include "ZazorKit/tests/AnalyticsKeychainFake.h"
#include "platform/files/FileWriteBehind.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QSysInfo>

#include <gtest/gtest.h>

#include <memory>

namespace app_analytics_test {

// The facade over a tracker of its own, whose queue file lies in a
// temporary caches folder, and a decision over temporary defaults and an
// in-memory keychain.
class AppAnalyticsTest : public ::testing::Test {
protected:
    // Order matters here: members are destroyed in reverse, so the tracker goes before the consent
    // its callbacks ask, the consent before its defaults, and the folder last of all.
    TempDir dir;
    ManualClock clock;
    AnalyticsKeychainFake keychain;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    QList<AnalyticsTracker::Batch> sent;

    void SetUp() override
    {
        defaults = std::make_unique<QSettings>(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        consent = std::make_unique<AnalyticsConsent>(*defaults, keychain.keychain(), clock);
        AnalyticsTracker::Config config;
        config.anonId = QStringLiteral("anon");
        config.storePath = storePath();
        // Two separate questions, asked through callbacks so that a later decision takes effect at
        // once: an undecided user may have events collected, but nothing is sent without a grant.
        config.isAllowed = [this] { return consent->isAllowed(); };
        config.mayCollect = [this] { return consent->mayCollect(); };
        tracker = std::make_unique<AnalyticsTracker>(std::move(config), clock);
        tracker->connect(QStringLiteral("anon"), std::nullopt, QStringLiteral("anonymous"),
                         [this](AnalyticsTracker::Batch batch, std::optional<QString>, AnalyticsTracker::Cancellation) -> QCoro::Task<> {
                             // Nothing leaves the process: the batch is kept for the test, and
                             // returning normally counts as delivered, which empties the queue.
                             sent.append(std::move(batch));
                             co_return;
                         });
        AppAnalytics::resetThrottle();
        AppAnalytics::useForTesting(tracker.get(), consent.get());
    }

    void TearDown() override
    {
        // The facade holds plain pointers to members of this fixture, so it has to let go of them
        // before they are destroyed.
        AppAnalytics::useForTesting(nullptr, nullptr);
        AppAnalytics::resetThrottle();
    }

    QString storePath() const { return dir.filePath(QStringLiteral("caches/analytics-opt-in-v1.json")); }

    QStringList queued() const
    {
        QStringList names;
        for (const AnalyticsTracker::Queued& entry : tracker->queue())
            names.append(entry.event.event);
        return names;
    }

    qsizetype storedEvents() const
    {
        // The queue is written to its file in the background; without settling, the read could
        // come before the write.
        FileWriteBehind::settle();
        QFile file(storePath());
        // A file that was never written counts as no events.
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return QJsonDocument::fromJson(file.readAll()).array().size();
    }

    // Five reports with five different names, in a fixed order that the tests rely on: the sign-in
    // code request is third, at index 2. The moment is passed in, so the throttle compares times
    // the test chooses.
    void reportEverything(const QDateTime& at)
    {
        AppAnalytics::track(QStringLiteral("item:reorder"), QJsonObject{{QStringLiteral("surface"), QStringLiteral("space")}});
        AppAnalytics::event(QStringLiteral("guest:action"), {{QStringLiteral("action"), QStringLiteral("add")}});
        AppAnalytics::authCodeRequest(QStringLiteral("start"), false);
        AppAnalytics::workflowFailure(QStringLiteral("sync"), QStringLiteral("server"), at);
        AppAnalytics::syncResult(QStringLiteral("success"), std::chrono::milliseconds(0), std::chrono::milliseconds(300), at);
    }
};

TEST_F(AppAnalyticsTest, UndecidedKeepsEventsOnThisComputerAndSendsNothingUntilAGrant)
{
    const QDateTime at = clock.now();
    reportEverything(at);
    EXPECT_EQ(queued(), (QStringList{"item:reorder", "guest:action", "auth:code_request", "workflow:failure",
                                     "sync:result"}));
    EXPECT_EQ(storedEvents(), 5);
    const QMap<QString, QJsonValue> code = tracker->queue().at(2).event.properties->additionalProperties;
    EXPECT_EQ(code.value("phase"), QJsonValue("start"));
    EXPECT_EQ(code.value("repeat"), QJsonValue(false));

    // A flush without a grant sends nothing and also loses nothing: the same five events go out
    // after the grant below.
    runTask(tracker->flush());
    EXPECT_TRUE(sent.isEmpty());

    // The grant reaches back: events collected while the user was undecided are sent as well.
    consent->save(true);
    runTask(tracker->flush());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().events.size(), 5);
    EXPECT_TRUE(tracker->queue().isEmpty());
}

TEST_F(AppAnalyticsTest, ADeclineRecordsNothingNotEvenTheThinningOutKey)
{
    consent->save(false);
    const QDateTime at = clock.now();
    reportEverything(at);
    EXPECT_TRUE(tracker->queue().isEmpty());
    // A write still pending would escape the check for the file, so it is given its chance first.
    FileWriteBehind::settle();
    EXPECT_FALSE(QFile::exists(storePath()));

    // Had the declined failure been noted, this one, a second later, would
    // be thinned out.
    defaults->remove(QLatin1String(AnalyticsConsent::key));
    AppAnalytics::workflowFailure(QStringLiteral("sync"), QStringLiteral("server"), at.addSecs(1));
    AppAnalytics::syncResult(QStringLiteral("success"), std::chrono::seconds(1), std::chrono::milliseconds(1300),
                             at.addSecs(1));
    EXPECT_EQ(queued(), (QStringList{"workflow:failure", "sync:result"}));
}

// A decline takes the crash handler out at once, not at the next start, and
// a later grant puts it back.
TEST_F(AppAnalyticsTest, TheCrashHandlerFollowsTheChoiceWithinTheRun)
{
    const QString record = CrashLog::defaultPath();
    // The last turn is a refusal, so the handler is not left installed for the tests that follow.
    for (const bool allowed : {true, false, true, false}) {
        SCOPED_TRACE(allowed);
        consent->save(allowed);
        AppAnalytics::followCrashConsent();
        EXPECT_EQ(CrashLog::installed(), allowed);
        // The record file exists exactly as long as the handler is installed; taking the handler
        // out removes it.
        EXPECT_EQ(QFile::exists(record), allowed);
    }
}

TEST_F(AppAnalyticsTest, TheQueueKeepsTheNewestTwoHundredInItsFile)
{
    // Thirty events too many push out the oldest thirty, e:0 to e:29, so e:30 becomes the first.
    for (int i = 0; i < AnalyticsTracker::queueLimit + 30; ++i)
        AppAnalytics::track(QStringLiteral("e:%1").arg(i));
    ASSERT_EQ(tracker->queue().size(), AnalyticsTracker::queueLimit);
    EXPECT_EQ(tracker->queue().first().event.event, QStringLiteral("e:30"));
    EXPECT_EQ(storedEvents(), AnalyticsTracker::queueLimit);
    EXPECT_TRUE(AnalyticsTracker::defaultStorePath().endsWith(QStringLiteral("/analytics-opt-in-v1.json")));
}

TEST_F(AppAnalyticsTest, FailuresAreThinnedOutPerFeatureAndReasonForFiveMinutes)
{
    struct Case {
        qint64 after;
        const char* reason;
        bool recorded;
    };
    const QDateTime start = clock.now();
    // The window runs from the last recorded failure, not from a dropped one: 299 is dropped, 300
    // is recorded and starts a new window, so 599 is dropped again and 600 recorded. The offline
    // failure at 299 passes because each reason has a window of its own.
    const QList<Case> cases{{0, "server", true},   {299, "server", false}, {299, "offline", true},
                            {300, "server", true}, {599, "server", false}, {600, "server", true}};
    qsizetype expected = 0;
    for (const Case& c : cases) {
        AppAnalytics::workflowFailure(QStringLiteral("calendar"), QString::fromLatin1(c.reason), start.addSecs(c.after));
        expected += c.recorded ? 1 : 0;
        EXPECT_EQ(tracker->queue().size(), expected) << c.after << " " << c.reason;
    }
}

}  // namespace app_analytics_test

// The system's version is its major and minor number, never a made-up
// "0.0" where the system has a version (Qt names none for Linux).
TEST(AppAnalyticsVersion, TheSystemsVersionIsItsMajorAndMinorNumber)
{
    // The first two numbers are kept and the rest is cut off; a missing minor number becomes 0, so
    // "12" gives "12.0". Text without a leading number gives no value at all.
    const struct {
        const char* version;
        std::optional<QString> expected;
    } cases[] = {
        {"24.04", QStringLiteral("24.04")},  {"12", QStringLiteral("12.0")},
        {"6.1.0-18-amd64", QStringLiteral("6.1")}, {"15.3.1", QStringLiteral("15.3")},
        {"unknown", std::nullopt},           {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppAnalytics::majorMinor(QString::fromLatin1(c.version)), c.expected) << c.version;

    const QString version = AppAnalytics::osVersion();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(version).hasMatch()) << version.toStdString();
    // Having neither a usable product version nor a usable kernel version is the one case in which
    // "0.0" is accepted.
    if (AppAnalytics::majorMinor(QSysInfo::productVersion()) || AppAnalytics::majorMinor(QSysInfo::kernelVersion())) {
        EXPECT_NE(version, QStringLiteral("0.0"));
    }
}
