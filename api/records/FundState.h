#pragma once

#include <QtCore/QJsonValue>

#include <optional>

// A circle's fund and what the current user may do with it. The two
// permissions have no default: an answer must carry both.
struct FundState {
    qint64 balance = 0;
    bool canSpend = false;
    bool canWithdraw = false;
    // Points the circle put in together this week.
    std::optional<qint64> weekIn;

    bool operator==(const FundState&) const = default;

    static FundState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
