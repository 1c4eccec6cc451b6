#pragma once

#include "ZazorKit/finance/FinanceAutoDecision.h"
#include "ZazorKit/finance/FinanceNotificationKind.h"

#include <optional>

namespace FinanceAutoStore {

// What recording an event came to: queued (with the record, for review or
// not), or why not.
struct Outcome {
    enum class Kind { recorded, review, ignored, duplicate, otherSource, signedOut, disabled, noAccounts, full, failed };

    Kind kind = Kind::failed;
    // With recorded and review.
    std::optional<FinanceAutoRecord::Record> record;
    // With ignored.
    std::optional<FinanceNotification::Ignore> reason;

    bool operator==(const Outcome&) const = default;
};

}  // namespace FinanceAutoStore
