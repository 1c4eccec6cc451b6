#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>

#include <optional>

// Whether a deletion of the account is under way, and when its data goes.
struct AccountDeletionState {
    bool deleting = false;
    std::optional<QDateTime> purgeAt;

    bool operator==(const AccountDeletionState&) const = default;

    static AccountDeletionState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
