#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The body of spending a circle's fund on one of its spaces.
struct FundSpendBody {
    qint64 amount = 0;
    // As in FundTransferBody.
    QString opId;
    std::optional<QString> reason;
    QString spaceId;

    static FundSpendBody fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
