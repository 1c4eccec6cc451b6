#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The body of adding points to a circle's fund or taking them out.
struct FundTransferBody {
    qint64 amount = 0;
    // Names this operation; chosen by the caller (the fund screen makes a fresh UUID).
    QString opId;
    std::optional<QString> reason;

    static FundTransferBody fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
