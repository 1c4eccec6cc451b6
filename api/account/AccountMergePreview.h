#pragma once

#include "api/account/AccountMergeIdentity.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

// What moving the source account into the primary one would do; confirmed
// by sending back its id and proof.
struct AccountMergePreview {
    QString id;
    QString proof;
    // As the service writes it; never parsed.
    QString expiresAt;
    AccountMergeIdentity primary;
    AccountMergeIdentity source;
    // Records that would move, under the service's own keys.
    QMap<QString, qint64> counts;
    // Codes of the overlaps that block the transfer.
    QList<QString> conflicts;
    QMap<QString, qint64> replacements;

    bool operator==(const AccountMergePreview&) const = default;
    bool mayConfirm() const { return conflicts.isEmpty(); }
    // The one number shown: every count added up.
    qint64 recordCount() const;

    static AccountMergePreview fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
