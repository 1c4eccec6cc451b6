/*
 * Tests the analytics consent, whose grant is kept in two halves, one in a settings file and one
 * in the keychain. The tests read the three answers together because collecting and sending are
 * decided apart: before any choice, data may be collected but not sent. Two of them open the
 * settings file a second time to check that the state was written.
 */
#include "ZazorKit/analytics/AnalyticsConsent.h"

#include "AnalyticsKeychainFake.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace analytics_consent_test {

using namespace std::chrono_literals;

class AnalyticsConsentTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The settings need the directory,
    // and consent uses the settings, the keychain and the clock, so it has to come last.
    TempDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    AnalyticsKeychainFake keychain;
    ManualClock clock;
    AnalyticsConsent consent{settings, keychain.keychain(), clock};

    // hasChoice, mayCollect, isAllowed.
    std::tuple<bool, bool, bool> answers() const
    {
        return {consent.hasChoice(), consent.mayCollect(), consent.isAllowed()};
    }
};

TEST_F(AnalyticsConsentTest, AFreshInstallCollectsButDoesNotSend)
{
    EXPECT_EQ(answers(), std::make_tuple(false, true, false));
    EXPECT_FALSE(consent.startedAt());
}

TEST_F(AnalyticsConsentTest, AGrantNeedsBothHalves)
{
    consent.save(true);
    EXPECT_EQ(answers(), std::make_tuple(true, true, true));
    EXPECT_EQ(consent.startedAt(), clock.now());
    EXPECT_EQ(keychain.items.value(QStringLiteral("grant")), QStringLiteral("v1"));
    // Reads of the grant never prompt.
    EXPECT_FALSE(keychain.readsAllowingInteraction.contains(true));

    // Granting again moves the start time: the value read back is the later hour, not the first.
    clock.advance(1h);
    consent.save(true);
    settings.sync();
    QSettings reread(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    EXPECT_EQ(AnalyticsConsent(reread, keychain.keychain(), clock).startedAt(), clock.now());

    // The keychain half gone or changed: asked again, collecting meanwhile.
    keychain.items.insert(QStringLiteral("grant"), QStringLiteral("v2"));
    EXPECT_EQ(answers(), std::make_tuple(false, true, false));
    keychain.items.clear();
    EXPECT_EQ(answers(), std::make_tuple(false, true, false));
}

TEST_F(AnalyticsConsentTest, ADeclineStopsCollectingAndForgetsTheGrant)
{
    consent.save(true);
    consent.save(false);
    // A decline counts as a choice, so hasChoice stays true while collecting and sending both end.
    EXPECT_EQ(answers(), std::make_tuple(true, false, false));
    EXPECT_FALSE(consent.startedAt());
    EXPECT_TRUE(keychain.items.isEmpty());

    // The answer survives in the settings file.
    settings.sync();
    QSettings reread(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    EXPECT_EQ(AnalyticsConsent(reread, keychain.keychain(), clock).hasChoice(), true);
}

}  // namespace analytics_consent_test
