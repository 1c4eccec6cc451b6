#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One side of a finance operation: an account, the asset of the amount and
// the amount as text (kept verbatim; the finance rules read it).
struct FinanceLeg {
    QString accountId;
    QString asset;
    QString amount;

    bool operator==(const FinanceLeg&) const = default;

    // All three keys are required strings.
    static FinanceLeg fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
