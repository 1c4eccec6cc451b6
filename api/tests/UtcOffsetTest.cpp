#include "api/items/UtcOffset.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

TEST(UtcOffset, MinutesInForceAtTheMoment)
{
    const QDateTime january = dateAt("2025-01-15T12:00:00Z");
    const QDateTime july = dateAt("2025-07-15T12:00:00Z");
    EXPECT_EQ(UtcOffset::minutes(QTimeZone("Asia/Kolkata"), january), 330);
    EXPECT_EQ(UtcOffset::minutes(QTimeZone(-3 * 3600), july), -180);
    // Daylight saving: the offset of that moment, not the standard one.
    EXPECT_EQ(UtcOffset::minutes(QTimeZone("Australia/Adelaide"), january), 630);
    EXPECT_EQ(UtcOffset::minutes(QTimeZone("Australia/Adelaide"), july), 570);
    // Whole minutes, truncated toward zero.
    EXPECT_EQ(UtcOffset::minutes(QTimeZone(-(3 * 3600 + 30 * 60 + 30)), july), -210);
    EXPECT_EQ(UtcOffset::minutes(QTimeZone(5 * 3600 + 59), july), 300);
}
