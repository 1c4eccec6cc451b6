#pragma once

#include "api/schema/Schemas/AiTranscribeBody.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

// The body that sends one recording to be transcribed: the WAV bytes in
// Base64, the caller's locale, the zone's offset at `now`, a new request id
// for every body, and "keep" false so that the service stores no recording.
namespace TranscriptionBody {

Components::Schemas::AiTranscribeBody make(const QByteArray& wav, const QString& locale, const QTimeZone& zone,
                                           const QDateTime& now);

}  // namespace TranscriptionBody
