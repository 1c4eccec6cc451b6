#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One account as a merge preview names it.
struct AccountMergeIdentity {
    QString id;
    QString email;

    bool operator==(const AccountMergeIdentity&) const = default;
    static AccountMergeIdentity fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
