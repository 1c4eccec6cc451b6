/*
 * Turns call and recording data into values and wording, with no state kept between calls. Errors
 * arrive as exception pointers and are sorted by rethrowing them: failureText() gives localised
 * words, failureKind() a short untranslated tag. The recording helpers work on lists of user ids
 * and on the states of a recording and its analyses.
 */
#include "DozudOru/calls/TalkCallRules.h"

#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "api/client/TransportError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"
#include "platform/room/RoomError.h"

#include <QtCore/QSet>

namespace TalkCallRules {

using Components::Schemas::TalkRecording;
using Components::Schemas::TalkRecordingAnalysis;

QUuid callUUID(const QString& callId)
{
    // An id of 24 hexadecimal digits is filled up to 32: 65a1b2c3d4e5f60718293a4b becomes
    // 65a1b2c3-d4e5-f607-1829-3a4b00000000, the same each time.
    const QString padded = (callId + QStringLiteral("00000000")).left(32);
    QStringList groups;
    int at = 0;
    for (const int length : {8, 4, 4, 4, 12}) {
        groups.append(padded.mid(at, length));
        at += length;
    }
    const QUuid parsed = QUuid::fromString(groups.join(u'-'));
    // An id that is too short or not hexadecimal gets a random UUID, a different one at each call,
    // so a caller that needs it again has to keep it.
    return parsed.isNull() ? QUuid::createUuid() : parsed;
}

QSize captureSize(qint64 videoMaxHeight)
{
    // The limits are exclusive: 539 gives 640 by 360, 540 gives 960 by 540 and 720 gives 1280 by
    // 720. Zero or less falls to the smallest.
    if (videoMaxHeight < 540)
        return {640, 360};
    if (videoMaxHeight < 720)
        return {960, 540};
    return {1280, 720};
}

QString failureText(std::exception_ptr error)
{
    try {
        // The pointer must hold an exception: rethrowing an empty one is undefined.
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& failure) {
        if (failure.code == u"talk_answered")
            return L10n::Talk::Call::answeredElsewhere();
        if (failure.code == u"talk_call_ended")
            return L10n::Talk::Call::ended();
        if (failure.code == u"talk_full")
            return L10n::Talk::Call::full();
        if (failure.code == u"talk_busy")
            return L10n::Talk::Call::busy();
        return L10n::Talk::Call::unavailable();
    } catch (...) {
        return L10n::Talk::Call::failed();
    }
}

QString failureKind(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& failure) {
        return QStringLiteral("service %1 %2").arg(failure.status).arg(failure.code);
    } catch (const ZazorClient::NetworkError&) {
        return QStringLiteral("network");
    } catch (const ZazorClient::TransportError&) {
        return QStringLiteral("transport");
    } catch (const RoomError& failure) {
        return QLatin1String(failure.what());
    } catch (...) {
        return QStringLiteral("other");
    }
}

QString endText(const std::optional<Components::Schemas::TalkCallEndReason>& reason)
{
    using Components::Schemas::TalkCallEndReason;
    // An absent reason equals none of these and falls through to the plain ended text.
    if (reason == TalkCallEndReason::missed)
        return L10n::Talk::Call::missed();
    if (reason == TalkCallEndReason::limit)
        return L10n::Talk::Call::limit();
    if (reason == TalkCallEndReason::declined)
        return L10n::Talk::Call::declined();
    return L10n::Talk::Call::ended();
}

bool consentNeeded(const std::optional<TalkRecording>& recording, const QString& userId)
{
    if (!recording)
        return false;
    switch (recording->status) {
    // Only a recording under way asks. An id missing from consented is enough, whether or not it
    // is among the required.
    case TalkRecording::StatusPayload::starting:
    case TalkRecording::StatusPayload::active:
    case TalkRecording::StatusPayload::stopping:
        return !recording->consented.contains(userId);
    default:
        return false;
    }
}

QString recordingWord(TalkRecording::StatusPayload status)
{
    return Components::Schemas::toRaw(status);
}

QString recordingStatusText(TalkRecording::StatusPayload status)
{
    return L10n::string(QStringLiteral("talk.recording.statuses.") + recordingWord(status));
}

QString durationText(qint64 seconds)
{
    // 120 becomes 2 minutes and 90 stays 90 seconds; 0 counts as 0 minutes.
    if (seconds % 60 == 0)
        return L10n::Talk::Recording::durationMinutes(seconds / 60);
    return L10n::Talk::Recording::durationSeconds(seconds);
}

int agreedCount(const TalkRecording& recording)
{
    // Sets count a repeated id once, and consent from someone not required is left out: required
    // a, b with consented b, b, c gives 1.
    const QSet<QString> required(recording.required.begin(), recording.required.end());
    QSet<QString> agreed(recording.consented.begin(), recording.consented.end());
    return int(agreed.intersect(required).size());
}

bool recordingAnalysisInFlight(const QList<TalkRecording>& recordings)
{
    // A failed, finished or missing part does not count as in flight.
    auto running = [](const std::optional<TalkRecordingAnalysis>& part) {
        return part && (part->state == TalkRecordingAnalysis::StatePayload::queued ||
                        part->state == TalkRecordingAnalysis::StatePayload::running);
    };
    for (const TalkRecording& recording : recordings) {
        if (recording.analysis && (running(recording.analysis->transcript) || running(recording.analysis->summary)))
            return true;
    }
    return false;
}

}  // namespace TalkCallRules
