#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <optional>

class AnalyticsConsent;
class AnalyticsTracker;

// The application's analytics: the one tracker, the user's decision, and
// the events of the application with the thinning-out of frequent ones.
//
// Every report is asked of the decision first: after a decline nothing is
// recorded, not even the thinning-out memory; while undecided events are
// kept on this computer (the tracker's bounded queue in the caches folder)
// and sent only after a grant. A report never fails and never waits; one
// made off the main thread is handed to it.
namespace AppAnalytics {

// Made on first use with this computer's anonymous id and the application
// version; its queue file lies in the caches folder.
AnalyticsTracker& tracker();
// The decision over the standard user defaults and the keychain.
AnalyticsConsent& consent();
bool consentAllowed();
bool mayCollect();

// Where events go instead of the tracker (tests), once the decision let
// them through; none restores the tracker.
using Recorder = std::function<void(const QString& name, const QJsonObject& properties)>;
void setRecorder(Recorder recorder);
// The tracker and decision to use in place of the process's own (tests);
// none restores them.
void useForTesting(AnalyticsTracker* tracker, AnalyticsConsent* consent);

// Hands an event to the tracker when collection is allowed.
void track(const QString& name, const QJsonObject& properties = {});
void event(const QString& name, const QMap<QString, QString>& properties);
// "auth:code_request" with the sign-in step ("start", "success",
// "failure") and whether the code was asked for again.
void authCodeRequest(const QString& phase, bool repeat);
// "sync:result" with "outcome" and the bucketed "duration" from `since` to
// `until`, two readings of the monotonic clock (Clock::monotonic), at most
// once per outcome and bucket every 300 seconds of the current date `now`.
void syncResult(const QString& outcome, std::chrono::milliseconds since, std::chrono::milliseconds until,
                const QDateTime& now);
// "workflow:failure" with "feature" and "reason", at most once per pair
// every 300 seconds.
void workflowFailure(const QString& feature, const QString& reason, const QDateTime& now);
// "app:environment" once per process, while analytics is allowed.
void recordEnvironment();
// The system's version as "major.minor" (a missing minor as 0), none when
// `version` starts with no number: "24.04" and "12.0" of the distribution
// releases "24.04" and "12", "6.1" of the kernel "6.1.0-18-amd64".
std::optional<QString> majorMinor(const QString& version);
// The version "app:environment" reports.
QString osVersion();
// Crash records are kept, and the last run's crash reported, only while
// analytics is allowed.
void followCrashConsent();
// Forgets the thinning-out memory (a new process, or a test).
void resetThrottle();

}  // namespace AppAnalytics
