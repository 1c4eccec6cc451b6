#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

namespace FinanceMath {

// What a finance month spent and earned, in minor units of the base asset,
// with spending by category (largest first) and the asset codes whose
// amounts could not be counted for want of a usable rate: totals with
// `missing` codes are incomplete.
struct MonthTotals {
    __int128 spent = 0;
    __int128 income = 0;
    QList<std::pair<QString, __int128>> byCategory;
    QStringList missing;

    bool operator==(const MonthTotals&) const = default;
};

}  // namespace FinanceMath
