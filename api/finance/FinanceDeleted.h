#pragma once

#include <QtCore/QJsonValue>

// The acknowledgement {"ok": …} of finance deletions and share actions: it
// must read (a boolean "ok"), and its value is not looked at.
struct FinanceDeleted {
    bool ok = false;

    static FinanceDeleted fromJson(const QJsonValue& value);
};

// The same acknowledgement as the share operations name it.
using FinanceShareOK = FinanceDeleted;
