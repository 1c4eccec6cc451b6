#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QString>

#include <optional>

namespace FinanceNotification {

// What a payment notification reports.
enum class Kind { purchase, income, refund, transfer, withdrawal };
// Why a notification is not a payment.
enum class Ignore { otp, ads, other };

constexpr std::array<std::pair<Kind, const char*>, 5> wireWords(Kind)
{
    return {{{Kind::purchase, "purchase"},
             {Kind::income, "income"},
             {Kind::refund, "refund"},
             {Kind::transfer, "transfer"},
             {Kind::withdrawal, "withdrawal"}}};
}

constexpr std::array<std::pair<Ignore, const char*>, 3> wireWords(Ignore)
{
    return {{{Ignore::otp, "otp"}, {Ignore::ads, "ads"}, {Ignore::other, "other"}}};
}

inline QString toRaw(Kind kind)
{
    return ::toRaw(kind);
}
inline QString toRaw(Ignore reason)
{
    return ::toRaw(reason);
}
inline std::optional<Kind> kindFromRaw(const QString& raw)
{
    return ::fromRaw<Kind>(raw);
}
inline std::optional<Ignore> ignoreFromRaw(const QString& raw)
{
    return ::fromRaw<Ignore>(raw);
}

}  // namespace FinanceNotification
