#pragma once

#include <QtCore/QtGlobal>

namespace Money {

// An exact rate: mantissa / 10^scale ("92.5" is 925 with scale 1).
struct Rate {
    __int128 mantissa = 0;
    qint64 scale = 0;

    bool operator==(const Rate&) const = default;
};

}  // namespace Money
