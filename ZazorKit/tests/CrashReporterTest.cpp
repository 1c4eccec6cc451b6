/*
 * Checks how a crash becomes an analytics event. describe() turns an exception number, a signal
 * and a stack tree into three texts, and report() uses the crash time and the consent to decide
 * whether an event is queued. The report test moves one shared clock, so the order of its steps
 * decides the outcome.
 */
#include "ZazorKit/analytics/CrashReporter.h"

#include "ConsentedTracker.h"

#include <gtest/gtest.h>

#include <csignal>

namespace crash_reporter_test {

using namespace std::chrono_literals;

const QByteArray stackTree =
    R"({"callStacks":[{"threadAttributed":true,"callStackRootFrames":[{"binaryName":"DozudOru","offsetIntoBinaryTextSegment":42}]}]})";

TEST(CrashReporterTest, NamesTheCrash)
{
    using Report = CrashReporter::Report;
    // Without an exception number the signal's name fills both fields; the frame is written as
    // index, binary and offset.
    EXPECT_EQ(CrashReporter::describe(std::nullopt, SIGSEGV, stackTree), (Report{"SIGSEGV", "SIGSEGV", "0 DozudOru +42"}));
    EXPECT_EQ(CrashReporter::describe(1, SIGSEGV, ""), (Report{"EXC_BAD_ACCESS", "SIGSEGV", ""}));
    EXPECT_EQ(CrashReporter::describe(6, std::nullopt, ""), (Report{"EXC_BREAKPOINT", "EXC_BREAKPOINT", ""}));
    // A signal outside the named ones falls back to general wording.
    EXPECT_EQ(CrashReporter::describe(std::nullopt, SIGUSR1, ""), (Report{"Crash", "Application terminated", ""}));
}

TEST(CrashReporterTest, ReportsOnlyCrashesAfterTheGrant)
{
    ConsentedTracker analytics;
    CrashLog::Entry crash{SIGSEGV, analytics.clock.now(), stackTree};
    EXPECT_FALSE(CrashReporter::report(crash, analytics.tracker, analytics.consent));

    // The crash keeps its earlier time, so it is now one second older than the grant and must stay
    // unreported.
    analytics.clock.advance(1s);
    analytics.consent.save(true);
    EXPECT_FALSE(CrashReporter::report(crash, analytics.tracker, analytics.consent));
    EXPECT_TRUE(analytics.tracker.queue().isEmpty());

    // The clock has not moved since the grant, so a crash at that same moment already counts.
    crash.time = analytics.clock.now();
    EXPECT_TRUE(CrashReporter::report(crash, analytics.tracker, analytics.consent));
    ASSERT_EQ(analytics.tracker.queue().size(), 1);
    EXPECT_EQ(analytics.tracker.queue()[0].event.event, QStringLiteral("$exception"));
    EXPECT_EQ(analytics.property("$exception_type").toString(), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(analytics.property("$exception_stack").toString(), QStringLiteral("0 DozudOru +42"));
    EXPECT_EQ(analytics.property("handled"), QJsonValue(false));
}

}  // namespace crash_reporter_test
