#pragma once

#include "ZazorKit/finance/FinanceNotificationPayment.h"
#include "api/schema/Schemas/FinanceSource.h"

#include <QtCore/QDateTime>

#include <optional>

namespace FinanceAutoRecord {

// One payment reported by a card payment ("wallet") or a bank notification
// ("bank_push"): what was paid, the card as the payment names it, and when.
struct Event {
    Components::Schemas::FinanceSource source = Components::Schemas::FinanceSource::bankPush;
    FinanceNotification::Payment payment;
    std::optional<QString> card;
    QDateTime at;

    bool operator==(const Event&) const = default;
};

}  // namespace FinanceAutoRecord
