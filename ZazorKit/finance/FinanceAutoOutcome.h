#pragma once

#include "ZazorKit/finance/FinanceAutoDecision.h"
#include "ZazorKit/finance/FinanceNotificationKind.h"

#include <optional>

namespace FinanceAutoStore {

// What recording an event came to: queued (with the record, for review or
// not), or why not. `unreadable`: the file is there but does not read (the
// finance screen writes it again when it next publishes), told apart from
// `signedOut`, which finds no file.
struct Outcome {
    enum class Kind {
        recorded,
        review,
        ignored,
        duplicate,
        otherSource,
        signedOut,
        unreadable,
        disabled,
        noAccounts,
        full,
        failed
    };

    Kind kind = Kind::failed;
    // With recorded and review.
    std::optional<FinanceAutoRecord::Record> record;
    // With ignored.
    std::optional<FinanceNotification::Ignore> reason;

    bool operator==(const Outcome&) const = default;
};

}  // namespace FinanceAutoStore
