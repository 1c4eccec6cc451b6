#pragma once

#include "ZazorKit/finance/FinanceNotificationKind.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

namespace FinanceNotification {

// One payment read from a notification: the amount in minor units of the
// currency, the merchant as written (at most 60 characters), the last four
// card digits and the bank's identifier.
struct Payment {
    Kind kind = Kind::purchase;
    std::optional<QString> amount;
    std::optional<QString> currency;
    std::optional<QString> merchant;
    std::optional<QString> last4;
    std::optional<QString> bank;

    bool operator==(const Payment&) const = default;

    // "kind" always, the others only when present. Throws JsonDecodingError
    // without a known "kind" or with a field that is not a text.
    static Payment fromJson(const QJsonValue& json);
    QJsonValue toJson() const;
};

}  // namespace FinanceNotification
