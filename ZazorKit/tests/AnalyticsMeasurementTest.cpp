/*
 * Checks that a length in seconds falls into the right named band.
 */
#include "ZazorKit/analytics/AnalyticsMeasurement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace analytics_measurement_test {

TEST(AnalyticsMeasurementTest, DurationWords)
{
    // Lower bounds are inclusive: 2.999 is still 1_3s and 3 is already 3_10s. A negative length
    // takes the lowest band and NaN the highest.
    const std::pair<double, const char*> cases[] = {
        {-5, "under_1s"}, {0.999, "under_1s"}, {1, "1_3s"},      {2.999, "1_3s"},     {3, "3_10s"},
        {9.99, "3_10s"},  {10, "10_30s"},      {29.9, "10_30s"}, {30, "over_30s"},    {NAN, "over_30s"},
    };
    for (const auto& [seconds, word] : cases)
        EXPECT_EQ(AnalyticsMeasurement::duration(seconds), QLatin1String(word)) << seconds;
}

}  // namespace analytics_measurement_test
