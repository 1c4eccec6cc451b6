/*
 * Turns a recorded crash or hang into an error event for the tracker. Both paths first ask for
 * consent as it stands now, then compare the record's time with the start of that consent, and
 * only then build the text. A result of true means the event was handed to the tracker, which
 * still applies its own limit on repeats.
 */
#include "ZazorKit/analytics/CrashReporter.h"

#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "ZazorKit/analytics/CrashReport.h"

CrashReporter::Report CrashReporter::describe(std::optional<int> machExceptionType, std::optional<int> signal,
                                              const QByteArray& callStackTree)
{
    const std::optional<QString> exception =
        machExceptionType ? CrashReport::machExceptionName(*machExceptionType) : std::nullopt;
    const std::optional<QString> signalName = signal ? CrashReport::signalName(*signal) : std::nullopt;
    // The type prefers the exception and the message the signal, each standing in for the other:
    // exception 1 with SIGSEGV gives EXC_BAD_ACCESS and SIGSEGV, while SIGSEGV alone fills both.
    return {exception.value_or(signalName.value_or(QStringLiteral("Crash"))),
            signalName.value_or(exception.value_or(QStringLiteral("Application terminated"))),
            CrashReport::stackLines(callStackTree, stackLimit).join(QLatin1Char('\n'))};
}

bool CrashReporter::report(const CrashLog::Entry& crash, AnalyticsTracker& tracker, const AnalyticsConsent& consent)
{
    if (!consent.isAllowed())
        return false;
    // A crash from before the grant is not the user's to send.
    const std::optional<QDateTime> since = consent.startedAt();
    // A record whose time could not be read is dropped too, since it cannot be shown to fall after
    // the grant.
    if (!since || !crash.time || *crash.time < *since)
        return false;
    const Report report = describe(std::nullopt, crash.signal, crash.callStackTree);
    tracker.error(report.type, report.message, report.stack, std::nullopt, false);
    return true;
}

CrashReporter::Report CrashReporter::describeHang(const HangWatch::Entry& hang)
{
    // The length is part of the message, so the tracker, which tells repeats by type and message,
    // counts hangs of 3 and 8 seconds as different errors.
    return {QStringLiteral("Hang"), QStringLiteral("Main thread hang %1s").arg(hang.durationMs / 1000),
            CrashReport::stackLines(hang.callStackTree, stackLimit).join(QLatin1Char('\n'))};
}

bool CrashReporter::reportHang(const HangWatch::Entry& hang, AnalyticsTracker& tracker, const AnalyticsConsent& consent)
{
    if (!consent.isAllowed())
        return false;
    const std::optional<QDateTime> since = consent.startedAt();
    if (!since || hang.time < *since)
        return false;
    const Report report = describeHang(hang);
    tracker.error(report.type, report.message, report.stack, std::nullopt, true);
    return true;
}
