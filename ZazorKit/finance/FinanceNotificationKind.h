#pragma once

#include <QtCore/QString>

#include <optional>

namespace FinanceNotification {

// What a payment notification reports.
enum class Kind { purchase, income, refund, transfer, withdrawal };
// Why a notification is not a payment.
enum class Ignore { otp, ads, other };

QString toRaw(Kind kind);
QString toRaw(Ignore reason);
std::optional<Kind> kindFromRaw(const QString& raw);
std::optional<Ignore> ignoreFromRaw(const QString& raw);

}  // namespace FinanceNotification
