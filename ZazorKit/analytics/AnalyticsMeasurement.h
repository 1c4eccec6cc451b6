#pragma once

#include <QtCore/QString>

// Coarse words for measured values in event properties.
namespace AnalyticsMeasurement {

// "under_1s", "1_3s", "3_10s", "10_30s" or "over_30s" (also for not a number).
QString duration(double seconds);

}  // namespace AnalyticsMeasurement
