#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>

// A deletion of the account just requested: when its data is purged.
struct AccountDeletion {
    QDateTime purgeAt;

    bool operator==(const AccountDeletion&) const = default;

    static AccountDeletion fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
