#pragma once

#include <QtCore/QList>

// The quick amounts of the circle fund sheet.
namespace FundAmounts {

// One quick choice: the energy it moves, and whether it is all there is.
struct Quick {
    qint64 amount = 0;
    bool all = false;

    bool operator==(const Quick&) const = default;
};

// 10, 30 and 50 where each is below what is available, then all of it;
// nothing when nothing is available.
QList<Quick> quick(qint64 available);

}  // namespace FundAmounts
