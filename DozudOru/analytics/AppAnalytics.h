#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>

// The application's analytics calls: events go to the one analytics tracker
// while collection is allowed; a few frequent events are thinned out.
namespace AppAnalytics {

// Where events go; the application connects it to its tracker. Tests put
// their own in place (none drops every event).
using Recorder = std::function<void(const QString& name, const QJsonObject& properties)>;
void setRecorder(Recorder recorder);

// The user's decision as the service requests and the tracker read it.
bool consentAllowed();
bool mayCollect();

// Hands an event to the tracker when collection is allowed.
void track(const QString& name, const QJsonObject& properties = {});
// An event with text properties.
void event(const QString& name, const QMap<QString, QString>& properties);
// "sync:result" with "outcome" and a bucketed "duration" from `since` to
// `now`, at most once per outcome and bucket every 300 seconds.
void syncResult(const QString& outcome, const QDateTime& since, const QDateTime& now);
// "workflow:failure" with "feature" and "reason", at most once per pair
// every 300 seconds.
void workflowFailure(const QString& feature, const QString& reason, const QDateTime& now);
// Forgets the thinning-out memory (a new process, or a test).
void resetThrottle();

}  // namespace AppAnalytics
