#pragma once

#include <QtCore/QDateTime>

namespace Money {

// A finance month: its first moment and the first moment of the next one.
struct MonthWindow {
    QDateTime from;
    QDateTime to;

    bool operator==(const MonthWindow&) const = default;
};

}  // namespace Money
