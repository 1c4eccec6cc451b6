#pragma once

#include "api/finance/FinanceOperationDraft.h"
#include "api/schema/Schemas/FinanceOperationKind.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace FinanceAutoRecord {

// The operation an automatic record becomes, on one account.
struct Record {
    QString accountId;
    QString asset;
    // The payment's minor-unit amount; "0" when it is missing or in a
    // currency the account does not hold.
    QString amount;
    Components::Schemas::FinanceOperationKind kind = Components::Schemas::FinanceOperationKind::expense;
    bool needsReview = false;
    std::optional<QString> note;
    std::optional<FinanceOperationDraft::Original> original;
    std::optional<QString> sourceKey;

    bool operator==(const Record&) const = default;

    Record reviewed() const;
    // An actual operation at `at` from the record's account, asset and amount.
    FinanceOperationDraft draft(const QDateTime& at) const;
};

// What `decide` makes of an event: a record, or why there is none.
struct Decision {
    enum class Kind { record, noAccounts, otherSource };

    Kind kind = Kind::noAccounts;
    std::optional<Record> record;

    bool operator==(const Decision&) const = default;
};

}  // namespace FinanceAutoRecord
