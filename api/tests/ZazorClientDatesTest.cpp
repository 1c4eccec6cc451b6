/*
 * Checks how the client reads and writes dates as text. Accepted forms are compared with UTC
 * instants built from numbers, refused forms must give nothing, and written text must be UTC with
 * exactly three fraction digits. Two readers run side by side: decodeDate takes offsets with or
 * without a colon, decodeInternetDate only with one.
 */
#include "api/client/ZazorClient.h"

#include <gtest/gtest.h>

namespace zazor_client_dates_test {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(ZazorClientDates, ReadsTheAcceptedForms)
{
    struct Case {
        const char* text;
        QDateTime expected;
        bool internet;  // also in the internet form (an offset only with its colon)
    };
    // Offsets are subtracted to reach UTC: 00:10 at -0130 is 01:40, and 23:30 at -0100 on the last
    // day of 2024 is 00:30 on the first of 2025. A fraction of .5 means 500 milliseconds, and
    // digits after the third are dropped, so .789123 gives 789.
    const Case cases[] = {
        {"2024-05-01T12:34:56.789Z", utc(2024, 5, 1, 12, 34, 56, 789), true},
        {"2024-05-01T12:34:56Z", utc(2024, 5, 1, 12, 34, 56, 0), true},
        {"2024-05-01T15:34:56.789+0300", utc(2024, 5, 1, 12, 34, 56, 789), false},
        {"2024-05-01T00:10:00-0130", utc(2024, 5, 1, 1, 40, 0, 0), false},
        {"2024-05-01T15:34:56+03:00", utc(2024, 5, 1, 12, 34, 56, 0), true},
        {"2024-12-31T23:30:00.5-0100", utc(2025, 1, 1, 0, 30, 0, 500), false},
        {"2024-12-31T23:30:00.5-01:00", utc(2025, 1, 1, 0, 30, 0, 500), true},
        {"2024-05-01T12:34:56.789123Z", utc(2024, 5, 1, 12, 34, 56, 789), true},
    };
    for (const Case& c : cases) {
        const std::optional<QDateTime> date = ZazorClient::decodeDate(QString::fromUtf8(c.text));
        ASSERT_TRUE(date.has_value()) << c.text;
        EXPECT_EQ(*date, c.expected) << c.text;
        // Equality of QDateTime compares instants, not zones, so the UTC form needs a check of its
        // own.
        EXPECT_EQ(date->timeSpec(), Qt::UTC) << c.text;
        EXPECT_EQ(ZazorClient::decodeInternetDate(QString::fromUtf8(c.text)),
                  c.internet ? date : std::nullopt) << c.text;
    }
}

TEST(ZazorClientDates, RefusesEverythingElse)
{
    // Near misses are refused outright instead of being repaired; 24:00:00, for example, does not
    // roll over to the next day.
    const char* texts[] = {
        "2024-05-01",                 // date only
        "2024-05-01T12:34:56",        // no zone
        "2024-05-01T12:34:56.789",    // no zone
        "2024-05-01 12:34:56Z",       // space for T
        "2024-05-01t12:34:56z",       // lower case
        "2024-05-01T12:34Z",          // no seconds
        "2024-13-01T12:34:56Z",       // month
        "2024-02-30T12:34:56Z",       // day
        "2024-05-01T24:00:00Z",       // hour
        "2024-05-01T12:34:56.Z",      // empty fraction
        "2024-05-01T12:34:56+03",     // short offset
        "2024-05-01T12:34:56Z ",      // trailing text
        " 2024-05-01T12:34:56Z",
        "20240501T123456Z",           // basic form
        "",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(ZazorClient::decodeDate(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(ZazorClient::decodeInternetDate(QString::fromUtf8(text)).has_value()) << text;
    }
}

TEST(ZazorClientDates, WritesUtcWithMillisecondsAndRoundTrips)
{
    // Seven milliseconds must be padded to .007; written as .7 they would read back as 700.
    const QDateTime instant = utc(2024, 5, 1, 12, 34, 56, 7);
    EXPECT_EQ(ZazorClient::encodeDate(instant), QStringLiteral("2024-05-01T12:34:56.007Z"));
    EXPECT_EQ(ZazorClient::decodeDate(ZazorClient::encodeDate(instant)), instant);

    // An instant made in another zone is written as the same instant in UTC.
    const QDateTime offset(QDate(2024, 5, 1), QTime(15, 0), Qt::OffsetFromUTC, 3 * 3600);
    EXPECT_EQ(ZazorClient::encodeDate(offset), QStringLiteral("2024-05-01T12:00:00.000Z"));
    const QString readBack = ZazorClient::encodeDate(*ZazorClient::decodeDate(QStringLiteral("2024-05-01T15:00:00+0300")));
    EXPECT_EQ(readBack, QStringLiteral("2024-05-01T12:00:00.000Z"));
}

TEST(ZazorClientDates, WritesEveryYearAsItsPatternDoes)
{
    // The years 1 and 999 need leading zeros to fill four digits, and the 1969 instant lies 999
    // milliseconds before the epoch, so its count is negative.
    const QList<QDateTime> instants{utc(1, 1, 1, 0, 0, 0, 0), utc(999, 12, 31, 23, 59, 59, 999),
                                    utc(1969, 12, 31, 23, 59, 59, 1), utc(2024, 2, 29, 1, 2, 3, 40),
                                    utc(9999, 12, 31, 23, 59, 59, 999)};
    for (const QDateTime& instant : instants)
        EXPECT_EQ(ZazorClient::encodeDate(instant), instant.toString("yyyy-MM-dd'T'HH:mm:ss.zzz") + "Z");
}

}  // namespace zazor_client_dates_test
