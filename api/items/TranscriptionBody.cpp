/*
 * Assembles the request body for one recording.
 */
#include "api/items/TranscriptionBody.h"

#include "api/items/UtcOffset.h"

#include <QtCore/QUuid>

Components::Schemas::AiTranscribeBody TranscriptionBody::make(const QByteArray& wav, const QString& locale,
                                                              const QTimeZone& zone, const QDateTime& now)
{
    // QUuid writes its hex digits in lower case, hence toUpper(); without braces the id has 36
    // characters.
    const QString requestId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return {QString::fromLatin1(wav.toBase64()), locale, UtcOffset::minutes(zone, now), requestId, false};
}
