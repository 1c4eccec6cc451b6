/*
 * Checks that the user's preferences are read, stored, sent to the service and kept apart per
 * account. Every test builds the preferences over a settings file in a temporary folder, and
 * building them a second time over the same file stands for a restart. Requests never leave the
 * process: the client answers them from a handler that records each one, and a gate can hold the
 * answers back to show what happens while a write is on its way. Consent and tracker are real
 * objects over an in-memory keychain and a manual clock.
 */
#include "DozudOru/app/AppPreferences.h"

#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "api/account/SurfaceSettings.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace app_preferences_test {

using namespace std::chrono_literals;

class AppPreferencesTest : public ::testing::Test {
protected:
    // The order of these members matters. The settings need the folder's path when they are made,
    // and consent and tracker, which are given the settings and the clock, are destroyed before
    // them.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat};
    ManualClock clock;
    QMap<QString, QString> keychainItems;
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    int crashFollows = 0;
    // Whether the tracker may send (off unless a test turns it on).
    bool uploads = false;
    QList<ZazorClient::Request> requests;
    // When set, each answer waits for it.
    std::optional<SharedOutcome<bool>> gate;
    QByteArray bundleAnswer = R"({"locale":"en","version":4,"overrides":{"common.done":"Finished"}})";
    int bundleStatus = 200;

    void SetUp() override
    {
        // The three functions read, write and remove, in this order. Note that writing takes the
        // value before the key.
        AnalyticsKeychain keychain{
            [this](const QString& key, bool) -> std::optional<QString> {
                return keychainItems.contains(key) ? std::optional<QString>(keychainItems.value(key)) : std::nullopt;
            },
            [this](const QString& value, const QString& key) { keychainItems.insert(key, value); },
            [this](const QString& key) { keychainItems.remove(key); }};
        consent = std::make_unique<AnalyticsConsent>(defaults, keychain, clock);
        AnalyticsTracker::Config config;
        config.anonId = QStringLiteral("anon");
        // The flag is read at each call, so a test can allow or forbid sending while the tracker
        // is already running.
        config.isAllowed = [this] { return uploads; };
        config.mayCollect = [] { return true; };
        tracker = std::make_unique<AnalyticsTracker>(config, clock);
    }
    // The catalogue is shared by the process. Without this the override "Finished" would still be
    // in force in later tests.
    void TearDown() override { L10n::configure(QStringLiteral("en"), {}); }

    // Settings, clock, tracker and consent are shared by everything built here, so a second object
    // sees what the first one stored.
    std::unique_ptr<AppPreferences> make()
    {
        return std::make_unique<AppPreferences>(defaults, clock,
                                                AppPreferences::Analytics{tracker.get(), consent.get(),
                                                                          [this] { ++crashFollows; }});
    }

    ZazorClient client()
    {
        ZazorClient::Config config;
        config.baseURL = QUrl(QStringLiteral("https://service.test/"));
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        return ZazorClient(config, nullptr).onDevice([this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
            // The request is recorded before the wait, so a held one already counts as sent.
            requests.append(request);
            if (gate) {
                // The gate is copied before the wait because a test empties the optional while the
                // coroutine is suspended. A reference into it would then no longer be valid.
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            if (request.url.path().endsWith(QLatin1String("/i18n/bundle")))
                co_return ZazorClient::Response{bundleStatus, bundleAnswer};
            co_return ZazorClient::Response{200, R"({"surface":"macos","notifications":{},"behavior":{}})"};
        });
    }

    QList<QJsonObject> settingsBodies() const
    {
        QList<QJsonObject> bodies;
        // Requests for the text bundle are left out, so the positions in the result count settings
        // writes only. A request without a body gives an empty object.
        for (const ZazorClient::Request& request : requests) {
            if (request.url.path().startsWith(QLatin1String("/api/v1/me/settings/")))
                bodies.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object());
        }
        return bodies;
    }
};

TEST_F(AppPreferencesTest, AFirstStartHasTheDefaults)
{
    const auto preferences = make();
    EXPECT_EQ(preferences->theme(), ThemeMode::system);
    EXPECT_FALSE(preferences->colorScheme().has_value());
    EXPECT_FALSE(preferences->localeChoice().has_value());
    EXPECT_EQ(preferences->behavior().size(), 11);
    EXPECT_TRUE(preferences->behaviorEnabled(QStringLiteral("badge")));
    // A switch that is not among the eleven reads as off and raises no error.
    EXPECT_FALSE(preferences->behaviorEnabled(QStringLiteral("unknownSwitch")));
    EXPECT_FALSE(preferences->aiRemoteDrafts());
    EXPECT_FALSE(preferences->analyticsChoice().has_value());
    EXPECT_EQ(preferences->tabs(), (QList<AppTab>{AppTab::today, AppTab::calendar, AppTab::ai, AppTab::spaces, AppTab::talk}));
    EXPECT_EQ(preferences->summaryAt(), 540);
    EXPECT_EQ(preferences->revision(), 1);
}

TEST_F(AppPreferencesTest, BrokenStoredValuesFallBack)
{
    defaults.setValue(QStringLiteral("prefs.theme"), QStringLiteral("sepia"));
    // One value of the wrong type discards the whole map. The stored "badge" is off, yet the
    // switch reads as on, its default, because "calmWorld" holds a text.
    defaults.setValue(QStringLiteral("prefs.behavior"), QVariantMap{{"badge", false}, {"calmWorld", "yes"}});
    defaults.setValue(QStringLiteral("prefs.summaryAt"), QStringLiteral("nine"));
    // A list with no known name does not bring back the five default tabs; only the today tab
    // remains.
    defaults.setValue(QStringLiteral("prefs.navigation"), QStringList{"nowhere"});
    const auto preferences = make();
    EXPECT_EQ(preferences->theme(), ThemeMode::system);
    EXPECT_TRUE(preferences->behaviorEnabled(QStringLiteral("badge")));
    EXPECT_EQ(preferences->summaryAt(), 540);
    EXPECT_EQ(preferences->tabs(), QList<AppTab>{AppTab::today});
}

TEST_F(AppPreferencesTest, ChangesAreStoredAndTheSwitchGoesOutAlone)
{
    const auto preferences = make();
    preferences->setBehavior(QStringLiteral("calmWorld"), true, client());
    preferences->setTabs({AppTab::spaces, AppTab::spaces, AppTab::today}, client());
    // 540 is already the value in force, so this call sends nothing. That is why four changes give
    // three bodies.
    preferences->setSummaryAt(540, client());
    preferences->setSummaryAt(600, client());
    runTask(preferences->settled());

    const QList<QJsonObject> bodies = settingsBodies();
    ASSERT_EQ(bodies.size(), 3);
    // Only the changed switch is sent, not the full set of eleven, so the write cannot overwrite
    // the other switches on the service.
    EXPECT_EQ(bodies.at(0), QJsonObject({{"behavior", QJsonObject({{"calmWorld", true}})}}));
    // The tab given twice is kept once, in the order of its first appearance.
    EXPECT_EQ(bodies.at(1), QJsonObject({{"navigation", QJsonArray({"spaces", "today"})}}));
    EXPECT_EQ(bodies.at(2).value("summaryAt"), 600);
    EXPECT_TRUE(bodies.at(2).contains("timeZone"));
    EXPECT_EQ(requests.at(0).url.path(), QStringLiteral("/api/v1/me/settings/macos"));

    const auto again = make();
    EXPECT_TRUE(again->behaviorEnabled(QStringLiteral("calmWorld")));
    EXPECT_EQ(again->behavior().size(), 11);
    EXPECT_EQ(again->tabs(), (QList<AppTab>{AppTab::spaces, AppTab::today}));
    EXPECT_EQ(again->summaryAt(), 600);
}

TEST_F(AppPreferencesTest, WritesGoOutInOrderAndASignOutDropsTheWaitingOnes)
{
    const auto preferences = make();
    gate = SharedOutcome<bool>();
    preferences->setTheme(ThemeMode::dark, client());
    preferences->setTheme(ThemeMode::light, client());
    // The second write waits for the first to be answered, so a later choice cannot overtake an
    // earlier one on the way.
    EXPECT_EQ(settingsBodies().size(), 1);
    preferences->reset();
    gate->resolve(true);
    gate.reset();
    // Letting the event loop run gives the dropped write its chance to go out; without this the
    // count below would prove little.
    QCoreApplication::processEvents();
    ASSERT_EQ(settingsBodies().size(), 1);
    EXPECT_EQ(settingsBodies().at(0).value("theme"), "dark");
    EXPECT_EQ(preferences->theme(), ThemeMode::system);
    EXPECT_FALSE(defaults.contains(QStringLiteral("prefs.theme")));
}

TEST_F(AppPreferencesTest, TheServicesRecordAppliesOnlyWhenItHasBeenStored)
{
    const auto preferences = make();
    // With no client the choice is kept on this device and no request is made, which the empty
    // request list at the end confirms.
    preferences->setLocaleChoice(QStringLiteral("kk"), std::nullopt);
    SurfaceSettings stored;
    stored.surface = QStringLiteral("macos");
    stored.theme = ThemeMode::dark;
    // This record has no update time, meaning the service never stored one. Applying it would
    // replace the user's choices with mere defaults.
    preferences->apply(stored);
    EXPECT_EQ(preferences->theme(), ThemeMode::system);

    stored.updatedAt = clock.now();
    stored.navigation = QStringList{"calendar", "circles"};
    const qint64 revision = preferences->revision();
    preferences->apply(stored);
    EXPECT_EQ(preferences->theme(), ThemeMode::dark);
    // The record names no locale, and that counts too: the earlier choice of "kk" is cleared, not
    // kept.
    EXPECT_FALSE(preferences->localeChoice().has_value());
    // The whole record raises the revision by one, however many of its fields changed.
    EXPECT_EQ(preferences->revision(), revision + 1);
    // The word "circles" is understood as the spaces tab, while the settings keep the word as the
    // service sent it.
    EXPECT_EQ(preferences->tabs(), (QList<AppTab>{AppTab::calendar, AppTab::spaces}));
    EXPECT_EQ(defaults.value(QStringLiteral("prefs.navigation")).toStringList(), (QStringList{"calendar", "circles"}));
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(AppPreferencesTest, OverridesAreFetchedOnceADayAndReachTheCatalogue)
{
    L10n::configure(QStringLiteral("en"), {});
    const auto preferences = make();
    ASSERT_EQ(preferences->locale(), QStringLiteral("en"));
    bundleStatus = 500;
    runTask(preferences->refreshOverrides(client(), false));
    // A failed fetch leaves no time of checking, so the next call asks again although the clock
    // has not moved.
    EXPECT_FALSE(defaults.contains(QStringLiteral("prefs.overridesCheckedAt.en")));

    bundleStatus = 200;
    runTask(preferences->refreshOverrides(client(), false));
    EXPECT_EQ(L10n::string(QStringLiteral("common.done")), QStringLiteral("Finished"));
    EXPECT_EQ(defaults.value(QStringLiteral("prefs.overridesVersion.en")).toLongLong(), 4);
    EXPECT_EQ(requests.size(), 2);
    EXPECT_FALSE(requests.last().url.query().contains(QLatin1String("since")));

    // After exactly 24 hours the last check still holds, and one second more makes a fetch due.
    // From then on the known version 4 is sent along, which the first fetch could not do.
    clock.advance(std::chrono::hours(24));
    runTask(preferences->refreshOverrides(client(), false));
    EXPECT_EQ(requests.size(), 2);
    clock.advance(1s);
    runTask(preferences->refreshOverrides(client(), false));
    EXPECT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests.last().url.query().contains(QLatin1String("since=4")));
    // A new start finds the overrides stored.
    L10n::configure(QStringLiteral("en"), {});
    const auto again = make();
    EXPECT_EQ(L10n::string(QStringLiteral("common.done")), QStringLiteral("Finished"));
}

TEST_F(AppPreferencesTest, OnlyTheFirstAccountInheritsTheCloudPermissions)
{
    const auto preferences = make();
    // The permission is given before any account is known. The first account then takes it over,
    // while "b" starts with everything off.
    preferences->setAiRemoteDrafts(true);
    preferences->setCloudAccount(QStringLiteral("a"));
    EXPECT_TRUE(preferences->aiRemoteDrafts());
    preferences->setAiRemoteSpeech(true);
    preferences->setCloudAccount(QStringLiteral("b"));
    EXPECT_FALSE(preferences->aiRemoteDrafts());
    EXPECT_FALSE(preferences->aiRemoteSpeech());
    // Each account keeps its own permissions: "a" finds both again, including the one given while
    // it was signed in.
    preferences->setCloudAccount(QStringLiteral("a"));
    EXPECT_TRUE(preferences->aiRemoteDrafts());
    EXPECT_TRUE(preferences->aiRemoteSpeech());
}

TEST_F(AppPreferencesTest, AFirstGrantKeepsTheIdentityAndALaterOneRenewsIt)
{
    const auto preferences = make();
    defaults.setValue(QStringLiteral("analytics.mac.anonId"), QStringLiteral("0f0e0d0c-0b0a-4909-8807-060504030201"));
    runTask(preferences->setAnalyticsChoice(true));
    EXPECT_EQ(preferences->analyticsChoice(), true);
    EXPECT_EQ(defaults.value(QStringLiteral("analytics.mac.anonId")), QStringLiteral("0f0e0d0c-0b0a-4909-8807-060504030201"));
    // The callback passed in by make() has run once by now, for this one change of the choice.
    EXPECT_EQ(crashFollows, 1);

    runTask(preferences->setAnalyticsChoice(false));
    EXPECT_EQ(preferences->analyticsChoice(), false);
    const QString renewed = defaults.value(QStringLiteral("analytics.mac.anonId")).toString();
    EXPECT_NE(renewed, QStringLiteral("0f0e0d0c-0b0a-4909-8807-060504030201"));
    // The tracker has to take on the renewed id as well, or events after the refusal would still
    // carry the old one.
    EXPECT_EQ(tracker->anonId(), renewed);

    // Unlike the first grant, this one follows a refusal. It renews the id, so the time after it
    // cannot be joined to the time before.
    runTask(preferences->setAnalyticsChoice(true));
    EXPECT_EQ(preferences->analyticsChoice(), true);
    EXPECT_NE(defaults.value(QStringLiteral("analytics.mac.anonId")).toString(), renewed);
    EXPECT_FALSE(preferences->changingAnalytics());
}

// Declining analytics while a batch is on its way ends that upload on the
// network, and nothing collected before the refusal is sent afterwards.
TEST_F(AppPreferencesTest, DecliningCancelsTheUploadOnItsWay)
{
    const auto preferences = make();
    runTask(preferences->setAnalyticsChoice(true));
    uploads = true;
    AnalyticsTracker::Cancellation sending;
    int sends = 0;
    tracker->connect(QStringLiteral("anon"), std::nullopt, QStringLiteral("anonymous"),
                     [&](AnalyticsTracker::Batch, std::optional<QString>,
                         AnalyticsTracker::Cancellation cancellation) -> QCoro::Task<> {
                         ++sends;
                         sending = cancellation;
                         // The upload stays open for 10 s of the manual clock, which stands still,
                         // so it is surely unfinished when the user declines.
                         co_await clock.sleep(10s);
                     });
    tracker->track(QStringLiteral("tasks:create"));
    // The flush runs up to that sleep within this call, so the sender has been entered by the next
    // line. The task is kept in a variable and not awaited, as awaiting it would never end while
    // the clock stands still.
    QCoro::Task<> flushing = tracker->flush();
    ASSERT_EQ(sends, 1);
    ASSERT_TRUE(sending);
    EXPECT_FALSE(sending->isCancelled());

    uploads = false;
    runTask(preferences->setAnalyticsChoice(false));
    EXPECT_TRUE(sending->isCancelled());
    // The event of the cancelled batch must not return to the queue, or a later grant would send
    // what was collected before the refusal.
    EXPECT_TRUE(tracker->queue().isEmpty());
    // An hour passes the end of the sleep and gives a repeated upload ample time to appear; the
    // count of one shows there was none.
    clock.advance(1h);
    EXPECT_EQ(sends, 1);
}

}  // namespace app_preferences_test
