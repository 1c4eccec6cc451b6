#pragma once

#include "api/finance/FinanceOperationDraft.h"

// The body that writes a whole draft over an operation: the draft's common
// keys (absent values as null, so they are cleared) and "expectedVersion".
// The item link is never sent: a replacement cannot move an operation to
// another item.
struct FinanceOperationReplace {
    FinanceOperationDraft draft;
    qint64 expectedVersion = 0;

    QJsonValue toJson() const;
};
