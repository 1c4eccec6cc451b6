#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One side of a finance operation: an account, the asset of the amount and
// the amount as decimal text.
struct FinanceLeg {
    QString accountId;
    QString asset;
    QString amount;

    bool operator==(const FinanceLeg&) const = default;

    QJsonValue toJson() const;
};
