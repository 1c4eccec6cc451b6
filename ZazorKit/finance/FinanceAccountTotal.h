#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace FinanceMath {

// The worth of the accounts in the base asset, and the asset codes left out
// for want of a usable rate (in order of first appearance).
struct AccountTotal {
    __int128 total = 0;
    QStringList missing;

    bool operator==(const AccountTotal&) const = default;
};

}  // namespace FinanceMath
