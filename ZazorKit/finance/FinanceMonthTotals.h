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
//
// The three sums leave such amounts out without a word; the screens show the
// sums alone. The codes are kept beside them all the same: without them a
// month that dropped an amount (no rate, or a sum past what an amount can
// hold) reads like a smaller, complete month, and a caller could not tell the
// two apart, as it can for the account total's own `missing`. Keeping them
// changes none of the sums; only equality also compares them.
struct MonthTotals {
    __int128 spent = 0;
    __int128 income = 0;
    QList<std::pair<QString, __int128>> byCategory;
    QStringList missing;

    bool operator==(const MonthTotals&) const = default;
};

}  // namespace FinanceMath
