#pragma once

#include "api/finance/FinanceOperationDraft.h"
#include "api/schema/Schemas/FinanceSource.h"

// The body that creates a finance operation: the draft's own keys, item link
// included, and the request's keys in the same flat object.
struct FinanceOperationCreate {
    FinanceOperationDraft draft;
    // The identifier the caller gives the new operation; only when present.
    std::optional<QString> id;
    // The key of the outside event the operation was recorded from; only when present.
    std::optional<QString> sourceKey;
    Components::Schemas::FinanceSource source{};
    bool needsReview = false;

    QJsonValue toJson() const;
};
