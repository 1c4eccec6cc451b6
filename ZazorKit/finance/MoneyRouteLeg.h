#pragma once

#include <QtCore/QString>

#include <optional>

namespace Money {

// One leg of a transfer between two assets: what was sent and received, in
// minor units of each, and the rate it is measured against.
struct RouteLeg {
    __int128 sent = 0;
    qint64 sentDecimals = 0;
    __int128 received = 0;
    qint64 receivedDecimals = 0;
    std::optional<QString> referenceRate;

    bool operator==(const RouteLeg&) const = default;
};

}  // namespace Money
