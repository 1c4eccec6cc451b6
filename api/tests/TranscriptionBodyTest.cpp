/*
 * Builds transcription bodies from one recording and moment in two zones and checks what they
 * carry: the bytes as unbroken Base64, the locale, the offset in minutes and a new upper-case
 * identifier per call. An empty recording is then serialized to show that its audio member stays.
 */
#include "api/items/TranscriptionBody.h"

#include "api/client/JsonWriter.h"

#include <gtest/gtest.h>

TEST(TranscriptionBody, CarriesTheRecordingTheZoneOffsetAndAFreshRequest)
{
    const QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC);
    // The length 16 is given because the bytes hold zeros; a plain literal would end after five.
    const QByteArray wav = QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16);
    const auto first = TranscriptionBody::make(wav, QStringLiteral("kk-KZ"), QTimeZone("Asia/Kolkata"), now);
    const auto second = TranscriptionBody::make(wav, QStringLiteral("kk-KZ"), QTimeZone(-3 * 3600), now);

    EXPECT_EQ(QByteArray::fromBase64(first.audio.toLatin1()), wav);
    EXPECT_FALSE(first.audio.contains(QLatin1Char('\n')));
    EXPECT_EQ(first.audio, second.audio);
    EXPECT_EQ(first.locale, QStringLiteral("kk-KZ"));
    EXPECT_EQ(first.offsetMinutes, 330);
    EXPECT_EQ(second.offsetMinutes, -180);
    EXPECT_EQ(first.keep, false);
    ASSERT_TRUE(first.requestId && second.requestId);
    EXPECT_NE(first.requestId, second.requestId);
    EXPECT_EQ(*first.requestId, first.requestId->toUpper());
    EXPECT_EQ(first.requestId->size(), 36);

    const auto empty = TranscriptionBody::make({}, QStringLiteral("ru"), QTimeZone(0), now);
    const QByteArray json = JsonWriter::serialize(empty.toJson());
    EXPECT_TRUE(json.contains(R"("audio":"")")) << json.toStdString();
    EXPECT_TRUE(json.contains(R"("keep":false)")) << json.toStdString();
}
