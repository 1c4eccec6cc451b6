#include "ZazorKit/analytics/CrashReporter.h"

#include "AnalyticsKeychainFake.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <csignal>

namespace crash_reporter_test {

using namespace std::chrono_literals;

const QByteArray stackTree =
    R"({"callStacks":[{"threadAttributed":true,"callStackRootFrames":[{"binaryName":"DozudOru","offsetIntoBinaryTextSegment":42}]}]})";

TEST(CrashReporterTest, NamesTheCrash)
{
    using Report = CrashReporter::Report;
    EXPECT_EQ(CrashReporter::describe(std::nullopt, SIGSEGV, stackTree), (Report{"SIGSEGV", "SIGSEGV", "0 DozudOru +42"}));
    EXPECT_EQ(CrashReporter::describe(1, SIGSEGV, ""), (Report{"EXC_BAD_ACCESS", "SIGSEGV", ""}));
    EXPECT_EQ(CrashReporter::describe(6, std::nullopt, ""), (Report{"EXC_BREAKPOINT", "EXC_BREAKPOINT", ""}));
    EXPECT_EQ(CrashReporter::describe(std::nullopt, SIGUSR1, ""), (Report{"Crash", "Application terminated", ""}));
}

TEST(CrashReporterTest, ReportsOnlyCrashesAfterTheGrant)
{
    TempDir dir;
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    AnalyticsKeychainFake keychain;
    ManualClock clock;
    AnalyticsConsent consent(settings, keychain.keychain(), clock);
    AnalyticsTracker::Config config;
    config.anonId = QStringLiteral("anon");
    config.isAllowed = [&consent] { return consent.isAllowed(); };
    config.mayCollect = [&consent] { return consent.mayCollect(); };
    AnalyticsTracker tracker(config, clock);

    CrashLog::Entry crash{SIGSEGV, clock.now(), stackTree};
    EXPECT_FALSE(CrashReporter::report(crash, tracker, consent));

    clock.advance(1s);
    consent.save(true);
    EXPECT_FALSE(CrashReporter::report(crash, tracker, consent));
    EXPECT_TRUE(tracker.queue().isEmpty());

    crash.time = clock.now();
    EXPECT_TRUE(CrashReporter::report(crash, tracker, consent));
    ASSERT_EQ(tracker.queue().size(), 1);
    const AnalyticsTracker::Event& event = tracker.queue()[0].event;
    EXPECT_EQ(event.event, QStringLiteral("$exception"));
    EXPECT_EQ(event.properties->additionalProperties.value(QLatin1String("$exception_type")).toString(), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(event.properties->additionalProperties.value(QLatin1String("$exception_stack")).toString(), QStringLiteral("0 DozudOru +42"));
    EXPECT_EQ(event.properties->additionalProperties.value(QLatin1String("handled")), QJsonValue(false));
}

}  // namespace crash_reporter_test
