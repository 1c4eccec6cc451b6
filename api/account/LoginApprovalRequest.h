#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// A sign-in of another device waiting for this account's approval. The
// creation time stays the text the service sent.
struct LoginApprovalRequest {
    QString id;
    QString deviceLabel;
    std::optional<QString> ip;
    QString createdAt;

    bool operator==(const LoginApprovalRequest&) const = default;

    static LoginApprovalRequest fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
