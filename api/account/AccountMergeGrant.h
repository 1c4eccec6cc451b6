#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// The transfer code of the account that asked for it: whoever holds it may
// move this whole account into another one.
struct AccountMergeGrant {
    QString code;
    QString email;
    // As the service writes it; never parsed.
    QString expiresAt;

    bool operator==(const AccountMergeGrant&) const = default;
    static AccountMergeGrant fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
