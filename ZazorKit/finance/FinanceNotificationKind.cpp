/*
 * Maps the two enums to their words and back. The way back compares against toRaw, so each word is
 * spelled in one place, but a new enumerator must join both its switch and the list in its FromRaw
 * function, or it will not read back.
 */
#include "ZazorKit/finance/FinanceNotificationKind.h"

namespace FinanceNotification {

QString toRaw(Kind kind)
{
    switch (kind) {
    case Kind::purchase:
        return QStringLiteral("purchase");
    case Kind::income:
        return QStringLiteral("income");
    case Kind::refund:
        return QStringLiteral("refund");
    case Kind::transfer:
        return QStringLiteral("transfer");
    case Kind::withdrawal:
        return QStringLiteral("withdrawal");
    }
    return {};
}

QString toRaw(Ignore reason)
{
    switch (reason) {
    case Ignore::otp:
        return QStringLiteral("otp");
    case Ignore::ads:
        return QStringLiteral("ads");
    case Ignore::other:
        return QStringLiteral("other");
    }
    return {};
}

// The comparison is exact, case included: "income" is found, "Income" gives null.
std::optional<Kind> kindFromRaw(const QString& raw)
{
    for (const Kind kind : {Kind::purchase, Kind::income, Kind::refund, Kind::transfer, Kind::withdrawal}) {
        if (toRaw(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

std::optional<Ignore> ignoreFromRaw(const QString& raw)
{
    for (const Ignore reason : {Ignore::otp, Ignore::ads, Ignore::other}) {
        if (toRaw(reason) == raw)
            return reason;
    }
    return std::nullopt;
}

}  // namespace FinanceNotification
