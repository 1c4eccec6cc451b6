#pragma once

#include "ZazorKit/finance/MoneyAssetInfo.h"
#include "ZazorKit/finance/MoneyFailure.h"
#include "ZazorKit/finance/MoneyMonthWindow.h"
#include "ZazorKit/finance/MoneyRate.h"
#include "ZazorKit/finance/MoneyRouteLeg.h"

#include <QtCore/QCalendar>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>

// Amounts of money: signed 128-bit counts of minor units of their asset
// (123.45 of a two-decimal asset is 12345). Every operation is a pure
// function; the constant tables are built once, thread-safely, on first use.
// Operations that can fail throw one Money::Failure; every arithmetic step
// is checked, so an overflow half-way is reported even when the final value
// would fit.
namespace Money {

using Amount = __int128;

// The largest and smallest amounts.
inline constexpr Amount maxAmount = static_cast<Amount>((static_cast<unsigned __int128>(1) << 127) - 1);
inline constexpr Amount minAmount = -maxAmount - 1;

// Asset code to rate text: the worth of one unit of the asset in the base.
using Rates = QMap<QString, QString>;

// ---- Asset codes -----------------------------------------------------------

// 2–10 of A–Z/0–9, optionally "@" and a network of 2–12 such characters.
bool isAssetCode(const QString& code);
// Throws assetInvalid.
AssetInfo assetInfo(const QString& code);
// The asset's decimal places; throws assetInvalid.
qint64 decimals(const QString& code);
// Crypto symbol to decimals; a symbol not listed has 8.
const QMap<QString, qint64>& cryptoDecimals();
// Fiat code to decimals (the 0- and 3-decimal currencies); others have 2.
const QMap<QString, qint64>& fiatDecimals();
// Fiat code to the sign shown beside amounts.
const QMap<QString, QString>& symbols();
// The signs written before the number ("$", "£").
bool isPrefixSymbol(const QString& label);

// ---- Reading and writing ---------------------------------------------------

// A typed amount ("1 234,56") in minor units; never rounds: more fraction
// digits than `decimals` is amountPrecision. Throws amountInvalid,
// amountPrecision (both carry the text as given) or overflow.
Amount parseAmount(const QString& text, qint64 decimals);
// The minor-unit text of a typed amount greater than zero, else none.
std::optional<QString> readAmount(const QString& text, const QString& asset);
// The minor-unit text of a typed amount that may lead with "-" or "−";
// a blank text is "0".
std::optional<QString> readSigned(const QString& text, const QString& asset);
// A minor-unit text ("-12345") as an amount; none when it is anything else.
std::optional<Amount> minor(QStringView text);
// The minor-unit text of an amount (the inverse of `minor`).
QString minorText(Amount amount);
// The amount with exactly `decimals` fraction digits, no grouping: "-0.05".
QString formatAmount(Amount amount, qint64 decimals);
// The amount for editing, trailing fraction zeros dropped ("10", "1.5");
// the text unchanged when it or the asset does not read.
QString amountText(const QString& minorText, const QString& asset);
// The label beside amounts: "₽", "USDT · TRC20", the code itself.
QString assetLabel(const QString& code);
// Separators of a locale: grouping first, decimal second.
std::pair<QString, QString> separators(const QLocale& locale);
// The display text: grouped, labelled, "−" for negative amounts and, with
// `sign`, "+" for positive ones.
QString format(Amount amount, const QString& asset, const QLocale& locale, bool sign = false);
QString format(const QString& minorText, const QString& asset, const QLocale& locale, bool sign = false);

// ---- Checked arithmetic ----------------------------------------------------

// Each throws overflow when the exact result leaves the 128-bit range.
Amount add(Amount a, Amount b);
Amount subtract(Amount a, Amount b);
Amount multiply(Amount a, Amount b);
// 10^n for n of 0 to 38; overflow beyond (and for a negative n).
Amount power10(qint64 n);
// numerator / divisor rounded to the nearest, halves away from zero.
Amount divideRounded(Amount numerator, Amount divisor);

// ---- Conversion ------------------------------------------------------------

// A rate text: digits with at most one point, no sign, whole and fraction
// 1–18 digits each, no leading zero but "0". Throws rateInvalid.
Rate readRate(const QString& text);
// `amount` of a `fromDecimals` asset at `rate` in a `toDecimals` asset,
// rounded half away from zero. Throws rateInvalid or overflow.
Amount convert(Amount amount, qint64 fromDecimals, qint64 toDecimals, const QString& rate);
// The amount in the base asset through the rate of its symbol (else of its
// whole code); none when anything is missing, invalid or overflows.
std::optional<Amount> inBase(Amount amount, const QString& asset, const QString& base, const Rates& rates);
// Target units per source unit of a transfer, to `digits` places, trailing
// zeros dropped. Throws rateFromZero or overflow.
QString impliedRate(Amount from, qint64 fromDecimals, Amount to, qint64 toDecimals, qint64 digits);
// What a leg received less than its reference rate promised, in received
// minor units; none without a reference rate. Throws rateInvalid or overflow.
std::optional<Amount> legLoss(const RouteLeg& leg);

// ---- Month windows ---------------------------------------------------------

// The finance month that holds `now` when months begin on day `monthStart`.
// A day the month lacks (29–31 in a short month) is its last day, in every
// month of the window; days below 1 count as 1. Held to the month, the window
// always holds `now`: a day rolled over into the next month would not (a
// start of 31 on 2 March would begin the month on "31 February", 3 March,
// after today).
MonthWindow monthWindow(qint64 monthStart, const QDateTime& now, const QCalendar& calendar = QCalendar(),
                        const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace Money
