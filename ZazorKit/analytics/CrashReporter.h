#pragma once

#include "ZazorKit/analytics/CrashLog.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class AnalyticsConsent;
class AnalyticsTracker;

// Turns a crash of an earlier run into an unhandled exception event.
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
};
