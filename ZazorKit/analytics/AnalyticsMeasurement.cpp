#include "ZazorKit/analytics/AnalyticsMeasurement.h"

QString AnalyticsMeasurement::duration(double seconds)
{
    // Comparisons with a NaN are false, so it falls through to the last word.
    if (seconds < 1)
        return QStringLiteral("under_1s");
    if (seconds < 3)
        return QStringLiteral("1_3s");
    if (seconds < 10)
        return QStringLiteral("3_10s");
    if (seconds < 30)
        return QStringLiteral("10_30s");
    return QStringLiteral("over_30s");
}
