#pragma once

#include <QtCore/QDateTime>

#include <cmath>
#include <optional>

// Dates in files that the program keeps for itself (the saved navigation, the
// analytics queue) are seconds since 2001-01-01T00:00:00Z as a JSON number,
// with fraction.
namespace ReferenceDate {

inline constexpr qint64 msecsAt2001 = 978307200000;

inline double seconds(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch() - msecsAt2001) / 1000.0;
}

// None for a number that no date stands for (out of range for a date).
inline std::optional<QDateTime> date(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qRound64(seconds * 1000.0) + msecsAt2001, Qt::UTC);
}

}  // namespace ReferenceDate
