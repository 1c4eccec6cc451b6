/*
 * Checks how the app picks its service from build properties, the environment variable and the
 * command line, how the anonymous analytics id changes with the account, and how frequent events
 * are thinned out. The settings involved are mostly process-wide: properties on the application
 * object, an environment variable, a static event recorder. Each test therefore sets what it needs
 * first and puts back or clears most of it at the end.
 */
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/MacAnalyticsIdentity.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

namespace app_environment_test {

// Sets the application's build properties for one test and restores them.
class BuildProperties {
public:
    BuildProperties(const QVariant& environment, const QVariant& identifier, const QVariant& version = {})
    {
        // The old values are saved before any is overwritten. An invalid QVariant, the default for
        // the version, removes a dynamic property, so a test can also stand for a build without
        // it.
        for (const char* key : keys)
            saved_.append(qApp->property(key));
        qApp->setProperty("ZazorEnvironment", environment);
        qApp->setProperty("CFBundleIdentifier", identifier);
        qApp->setProperty("CFBundleShortVersionString", version);
    }
    ~BuildProperties()
    {
        // Values go back by position, so the saved list has to follow the order of the keys. A
        // fourth key would need this count raised too.
        for (int i = 0; i < 3; ++i)
            qApp->setProperty(keys[i], saved_.at(i));
    }

private:
    static constexpr const char* keys[] = {"ZazorEnvironment", "CFBundleIdentifier", "CFBundleShortVersionString"};
    QVariantList saved_;
};

TEST(AppEnvironment, TheWordChoosesTheServiceAndThePreviewBuilds)
{
    struct Case {
        QVariant word;
        QString identifier;
        QString host;
        bool demoPreview;
        bool productionPreview;
    };
    const QString preview = QStringLiteral("app.zazor.mac-preview.");
    // The word must match exactly: "Stage", a number or no word at all leads to production. A
    // preview build needs both the word and the matching identifier, so "prod-preview" under the
    // ordinary identifier reaches the same host but is no preview.
    const QList<Case> cases{
        {QVariant(), "app.zazor.client", "zazor.app", false, false},
        {QVariant(42), "app.zazor.client", "zazor.app", false, false},
        {"Stage", "app.zazor.client", "zazor.app", false, false},
        {"stage", "app.zazor.client", "staging.zazor.app", false, false},
        {"local", "app.zazor.client", "localhost", false, false},
        {"prod-preview", "app.zazor.client", "zazor.app", false, false},
        {"prod-preview", preview + "prod", "zazor.app", false, true},
        {"demo", preview + "demo", "127.0.0.1", true, false},
        {"demo", "app.zazor.client.demo", "127.0.0.1", false, false},
    };
    for (const Case& c : cases) {
        // The object needs a name: an unnamed temporary would restore the old properties at the
        // end of this line, before the checks. As it stands they are restored at the end of each
        // pass.
        const BuildProperties properties(c.word, c.identifier);
        EXPECT_EQ(AppEnvironment::baseURL().host(), c.host) << c.word.toString().toStdString();
        EXPECT_EQ(AppEnvironment::isDemoPreview(), c.demoPreview) << c.identifier.toStdString();
        EXPECT_EQ(AppEnvironment::isProductionPreview(), c.productionPreview) << c.identifier.toStdString();
        if (c.demoPreview || c.productionPreview) {
            EXPECT_FALSE(AppEnvironment::clientConfig().analyticsAllowed());
        }
    }
    const BuildProperties demo("demo", QVariant());
    EXPECT_EQ(AppEnvironment::baseURL(), QUrl("http://127.0.0.1:1/"));
    // The bare ending is not enough to count as a preview bundle; something has to stand before
    // it.
    EXPECT_FALSE(AppEnvironment::isPreviewBundle(QStringLiteral(".demo")));
}

TEST(AppEnvironment, TheConfigurationCarriesTheVersionAndThePlatform)
{
    {
        const BuildProperties properties("prod", "app.zazor.client", "2.3.4");
        EXPECT_EQ(AppEnvironment::clientConfig().appVersion, QStringLiteral("2.3.4"));
        EXPECT_EQ(AppEnvironment::clientConfig().platform, QStringLiteral("macos"));
    }
    // A version that is not text is treated like a missing one and gives 1.0.0.
    const BuildProperties missing("prod", "app.zazor.client", 7);
    EXPECT_EQ(AppEnvironment::clientConfig().appVersion, QStringLiteral("1.0.0"));
}

TEST(AppEnvironment, TheCommandLineWinsOverTheVariable)
{
    // Both properties are removed so that no word from the build can decide the name in place of
    // the variable or the argument.
    const BuildProperties properties{QVariant(), QVariant()};
    qputenv("ZAZOR_ENVIRONMENT", "stage");
    // Only the program's name is passed, so the variable decides. The two calls below pass the
    // option in its two spellings, as separate arguments and joined by an equals sign, while the
    // variable is still set.
    AppEnvironment::applyLaunchSettings({QStringLiteral("DozudOru")});
    EXPECT_EQ(AppEnvironment::name(), QStringLiteral("stage"));
    AppEnvironment::applyLaunchSettings({QStringLiteral("DozudOru"), QStringLiteral("--environment"), QStringLiteral("local")});
    EXPECT_EQ(AppEnvironment::name(), QStringLiteral("local"));
    AppEnvironment::applyLaunchSettings({QStringLiteral("DozudOru"), QStringLiteral("--environment=demo")});
    EXPECT_EQ(AppEnvironment::name(), QStringLiteral("demo"));
    qunsetenv("ZAZOR_ENVIRONMENT");
}

TEST(MacAnalyticsIdentity, TheAnonymousIdFollowsTheLinkedAccount)
{
    TempDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    // A stored value that is no UUID must be replaced, not handed on. The new one is written in
    // lower case.
    defaults.setValue(QStringLiteral("analytics.mac.anonId"), QStringLiteral("not a uuid"));
    const QString first = MacAnalyticsIdentity::anonymousId(defaults);
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    EXPECT_EQ(first, first.toLower());

    // Nothing linked, none given: nothing changes.
    EXPECT_EQ(MacAnalyticsIdentity::identity(std::nullopt, defaults), first);
    EXPECT_FALSE(defaults.contains(QStringLiteral("analytics.mac.linkedAccount")));
    // A first sign-in keeps the id.
    EXPECT_EQ(MacAnalyticsIdentity::identity(QStringLiteral("a"), defaults), first);
    EXPECT_EQ(defaults.value(QStringLiteral("analytics.mac.linkedAccount")), QStringLiteral("a"));
    EXPECT_EQ(MacAnalyticsIdentity::identity(QStringLiteral("a"), defaults), first);
    // Another account renews it.
    const QString second = MacAnalyticsIdentity::identity(QStringLiteral("b"), defaults);
    EXPECT_NE(second, first);
    // Signing out renews it and forgets the account.
    const QString third = MacAnalyticsIdentity::identity(std::nullopt, defaults);
    EXPECT_NE(third, second);
    EXPECT_FALSE(defaults.contains(QStringLiteral("analytics.mac.linkedAccount")));
    // A changed analytics decision renews it in the same place.
    EXPECT_NE(MacAnalyticsIdentity::renew(defaults), third);
    // The renewed id has to be stored as well as returned, or the next read would bring back the
    // old one.
    EXPECT_EQ(MacAnalyticsIdentity::anonymousId(defaults), defaults.value(QStringLiteral("analytics.mac.anonId")));
}

TEST(AppAnalytics, FrequentEventsAreThinnedOutForFiveMinutes)
{
    QList<QJsonObject> recorded;
    // The memory of sent events is static, so events from an earlier test could otherwise hold
    // back the first one here.
    AppAnalytics::resetThrottle();
    AppAnalytics::setRecorder([&](const QString&, const QJsonObject& properties) { recorded.append(properties); });
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    // The duration is the monotonic clock's; the thinning-out follows the
    // date. A sync of 2 s whose wall clock stepped back an hour is still
    // 2 s long.
    const auto sync = [](milliseconds since, milliseconds until, const QDateTime& at) {
        AppAnalytics::syncResult(QStringLiteral("success"), since, until, at);
    };
    // The second call comes 10.1 s after the first and is dropped. The third is dated an hour back
    // and still goes out, as a date before the last one must not silence events until the clock
    // catches up. Of the last two, one second apart, just one is recorded, which makes three.
    sync(seconds(0), milliseconds(400), start.addMSecs(400));
    sync(seconds(10), milliseconds(10500), start.addSecs(10).addMSecs(500));
    sync(seconds(20), seconds(22), start.addSecs(-3600));
    sync(seconds(300), seconds(300), start.addSecs(300));
    sync(seconds(301), seconds(301), start.addSecs(301));
    ASSERT_EQ(recorded.size(), 3);
    EXPECT_EQ(recorded.at(0).value("duration"), "under_1s");
    EXPECT_EQ(recorded.at(1).value("duration"), "1_3s");
    EXPECT_EQ(recorded.at(2).value("duration"), "under_1s");
    // The recorder writes to a local list by reference, so it is taken out before that list goes
    // away.
    AppAnalytics::setRecorder({});
}

}  // namespace app_environment_test
