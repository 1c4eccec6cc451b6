#pragma once

#include <QtCore/QString>

#include <optional>

namespace FinanceNotification {

// An amount a person typed: minor units of the currency, and the currency.
struct WalletAmount {
    std::optional<QString> amount;
    std::optional<QString> currency;

    bool operator==(const WalletAmount&) const = default;
};

}  // namespace FinanceNotification
