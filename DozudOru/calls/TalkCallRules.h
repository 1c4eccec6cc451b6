#pragma once

#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkRecording.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <exception>
#include <optional>

// Pure rules of calls: identifiers, capture sizes, failure and end texts,
// and the recording consent.
namespace TalkCallRules {

// The stable UUID of a service call id: its first 32 characters (padded
// with zeros) cut 8-4-4-4-12; a fresh random UUID when that is no UUID.
QUuid callUUID(const QString& callId);

// The camera's capture size for the service's highest video line count.
QSize captureSize(qint64 videoMaxHeight);

// The user text of a failed start, answer or re-join.
QString failureText(std::exception_ptr error);
// What the log may say of a failure: its kind and the service's code,
// never its message, an address or a token.
QString failureKind(std::exception_ptr error);

// The notice of a call the service reports ended.
QString endText(const std::optional<Components::Schemas::TalkCallEndReason>& reason);

// True when a running recording still waits for `userId`'s consent.
bool consentNeeded(const std::optional<Components::Schemas::TalkRecording>& recording, const QString& userId);

// The status word of a recording ("active", "completed"…).
QString recordingWord(Components::Schemas::TalkRecording::StatusPayload status);
QString recordingStatusText(Components::Schemas::TalkRecording::StatusPayload status);

// "{minutes} min" for whole minutes, else "{seconds} sec".
QString durationText(qint64 seconds);

// How many of the required members agreed (each counted once).
int agreedCount(const Components::Schemas::TalkRecording& recording);

// True while a transcript or summary of any recording is queued or running.
bool recordingAnalysisInFlight(const QList<Components::Schemas::TalkRecording>& recordings);

}  // namespace TalkCallRules
