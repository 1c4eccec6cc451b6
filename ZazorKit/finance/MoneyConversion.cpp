/*
 * Turns rate texts into exact conversions and works out finance months. The throwing functions
 * wrap the bool-returning arithmetic of MoneyChecked and translate a refusal into a Failure, while
 * inBase and basePlan answer none instead. Month windows are computed from calendar steps and a
 * day held to each month's length, and are half-open: the end is the start of the next window.
 */
#include "ZazorKit/finance/Money.h"

#include "ZazorKit/finance/MoneyChecked.h"

// Conversion through rates, implied rates, transfer legs and month windows.

namespace money_conversion {

MoneyChecked::RateParts partsOf(const QString& text)
{
    const std::optional<MoneyChecked::RateParts> parts = MoneyChecked::rate(text);
    if (!parts)
        throw Money::Failure::rateInvalid(text);
    return *parts;
}

// Day `day` of the month, held to the days the month has, at its first
// moment in the zone (after a gap when the day starts inside one).
QDateTime monthDay(int year, int month, qint64 day, const QCalendar& calendar, const QTimeZone& zone)
{
    const int days = calendar.daysInMonth(month, year);
    // A month the calendar does not have yields an invalid moment, which monthWindow tests for
    // after each call.
    if (days <= 0)
        return {};
    const int held = static_cast<int>(std::clamp<qint64>(day, 1, days));
    const QDate date(year, month, held, calendar);
    return date.isValid() ? date.startOfDay(zone) : QDateTime();
}

// The year and month `steps` months away, by the calendar.
std::pair<int, int> monthStep(int year, int month, int steps, const QCalendar& calendar)
{
    // Month counts are asked per year, since a calendar's years may differ in length: going back
    // adds the months of the year entered, going forward subtracts those of the year left. January
    // 2024 less one is month 0, then month 12 of 2023. Without a year zero, the step from 1 goes
    // to -1.
    month += steps;
    while (month < 1) {
        --year;
        if (year == 0 && !calendar.hasYearZero())
            --year;
        month += calendar.monthsInYear(year);
    }
    while (month > calendar.monthsInYear(year)) {
        month -= calendar.monthsInYear(year);
        ++year;
        if (year == 0 && !calendar.hasYearZero())
            ++year;
    }
    return {year, month};
}

}  // namespace money_conversion

namespace MoneyChecked {

// Both codes are checked first because assetInfo and decimals throw on a bad one, and this
// function must answer none. For "USDT@TRC20" the rate of "USDT" is tried before that of the whole
// code; a symbol rate that is present but malformed ends the search.
std::optional<BasePlan> basePlan(const QString& asset, const QString& base, const QMap<QString, QString>& rates)
{
    if (rates.isEmpty() || !Money::isAssetCode(asset) || !Money::isAssetCode(base))
        return std::nullopt;
    const Money::AssetInfo from = Money::assetInfo(asset);
    auto found = rates.constFind(from.symbol);
    if (found == rates.cend())
        found = rates.constFind(asset);
    if (found == rates.cend())
        return std::nullopt;
    const std::optional<RateParts> parts = rate(*found);
    if (!parts)
        return std::nullopt;
    return BasePlan{from.decimals, Money::decimals(base), *parts};
}

}  // namespace MoneyChecked

namespace Money {

namespace conversion = money_conversion;

Rate readRate(const QString& text)
{
    const MoneyChecked::RateParts parts = conversion::partsOf(text);
    return {parts.mantissa, parts.scale};
}

Amount convert(Amount amount, qint64 fromDecimals, qint64 toDecimals, const QString& rate)
{
    const MoneyChecked::RateParts parts = conversion::partsOf(rate);
    Amount out = 0;
    if (!MoneyChecked::convert(amount, fromDecimals, toDecimals, parts, out))
        throw Failure::overflow();
    return out;
}

std::optional<Amount> inBase(Amount amount, const QString& asset, const QString& base, const Rates& rates)
{
    // The base itself needs no rate, so this answers even when the rates are empty.
    if (asset == base)
        return amount;
    const std::optional<MoneyChecked::BasePlan> plan = MoneyChecked::basePlan(asset, base, rates);
    Amount out = 0;
    if (!plan || !MoneyChecked::convert(amount, plan->fromDecimals, plan->toDecimals, plan->rate, out))
        return std::nullopt;
    return out;
}

QString impliedRate(Amount from, qint64 fromDecimals, Amount to, qint64 toDecimals, qint64 digits)
{
    if (from <= 0)
        throw Failure::rateFromZero();
    qint64 upPower = 0;
    if (__builtin_add_overflow(fromDecimals, digits, &upPower))
        throw Failure::overflow();
    const Amount numerator = multiply(to, power10(upPower));
    const Amount divisor = multiply(from, power10(toDecimals));
    QString text = formatAmount(divideRounded(numerator, divisor), digits);
    // Zeros are dropped only behind a point; a whole "100" must keep its own.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

std::optional<Amount> legLoss(const RouteLeg& leg)
{
    if (!leg.referenceRate)
        return std::nullopt;
    const Amount expected = convert(leg.sent, leg.sentDecimals, leg.receivedDecimals, *leg.referenceRate);
    // 10000 sent at "0.9" between two-decimal assets promises 9000; 8950 received is a loss of 50.
    // A leg that received more than promised gives a negative loss.
    return subtract(expected, leg.received);
}

// The day is taken in the given zone, as the date of one moment can differ between zones. With a
// start of 31 and now on 2 March 2023, this month's start is 31 March, still ahead, so the window
// steps back to 28 February and ends on 31 March.
MonthWindow monthWindow(qint64 monthStart, const QDateTime& now, const QCalendar& calendar, const QTimeZone& zone)
{
    const QDate today = now.toTimeZone(zone).date();
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(today);
    if (!parts.isValid())
        return {now, now};
    QDateTime start = conversion::monthDay(parts.year, parts.month, monthStart, calendar, zone);
    if (!start.isValid())
        return {now, now};
    int year = parts.year;
    int month = parts.month;
    if (now < start) {
        std::tie(year, month) = conversion::monthStep(year, month, -1, calendar);
        const QDateTime earlier = conversion::monthDay(year, month, monthStart, calendar, zone);
        if (earlier.isValid())
            start = earlier;
        else
            std::tie(year, month) = std::pair{parts.year, parts.month};
    }
    // Counts from the month the window starts in and uses the wished day again, not the held one,
    // so a start of 31 shortened by February returns to 31 in March.
    const auto [nextYear, nextMonth] = conversion::monthStep(year, month, 1, calendar);
    const QDateTime next = conversion::monthDay(nextYear, nextMonth, monthStart, calendar, zone);
    return {start, next.isValid() ? next : start};
}

}  // namespace Money
