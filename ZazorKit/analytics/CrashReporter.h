#pragma once

#include "ZazorKit/analytics/CrashLog.h"
#include "ZazorKit/analytics/HangWatch.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class AnalyticsConsent;
class AnalyticsTracker;

// Turns a crash of an earlier run into an unhandled exception event, and a
// hang of the window's thread into a handled one.
class CrashReporter {
public:
    struct Report {
        QString type;
        QString message;
        // At most stackLimit lines of CrashReport::stackLines, joined by line feeds.
        QString stack;

        bool operator==(const Report&) const = default;
    };

    static constexpr int stackLimit = 30;

    // Type: the exception name, else the signal name, else "Crash"; message:
    // the signal name, else the exception name, else "Application terminated".
    static Report describe(std::optional<int> machExceptionType, std::optional<int> signal,
                           const QByteArray& callStackTree);

    // Records the crash through `tracker` when analytics may be sent and the
    // crash happened at or after the grant; says whether it was recorded.
    static bool report(const CrashLog::Entry& crash, AnalyticsTracker& tracker, const AnalyticsConsent& consent);

    // Type "Hang", message "Main thread hang <whole seconds>s".
    static Report describeHang(const HangWatch::Entry& hang);
    // Records the hang as `report` records a crash: only when analytics may
    // be sent and the hang began at or after the grant.
    static bool reportHang(const HangWatch::Entry& hang, AnalyticsTracker& tracker, const AnalyticsConsent& consent);
};
