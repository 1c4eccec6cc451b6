/*
 * Does exact decimal arithmetic on 128-bit integers and reports failure by return value instead of
 * throwing. Rate text is split into mantissa and scale, and conversion multiplies everything first
 * and divides once at the end, so a result is rounded a single time. The power table feeds both
 * steps. Results reach the out parameter on success; after a false return the caller must not use
 * it.
 */
#include "ZazorKit/finance/MoneyChecked.h"

#include <QtCore/QString>

#include <array>

namespace MoneyChecked {

namespace {

constexpr int maxPower = 38;

// Built at compile time. 10^38 is the largest power of ten below 2^127, so the loop must not
// multiply after the last entry: signed overflow would stop the constant from compiling.
constexpr std::array<Amount, maxPower + 1> powers = [] {
    std::array<Amount, maxPower + 1> table{};
    Amount value = 1;
    for (int i = 0; i <= maxPower; ++i) {
        table[i] = value;
        if (i < maxPower)
            value *= 10;
    }
    return table;
}();

constexpr qint64 maxRateDigits = 18;

}  // namespace

bool power10(qint64 n, Amount& out)
{
    if (n < 0 || n > maxPower)
        return false;
    out = powers[static_cast<size_t>(n)];
    return true;
}

// Works on magnitudes, because minAmount has no positive counterpart, and puts the sign back last.
// For -5 / 2, q is 2 and r is 1; r >= 2 - 1 raises q to 3, giving -3.
bool divideRounded(Amount numerator, Amount divisor, Amount& out)
{
    const Magnitude n = magnitude(numerator);
    const Magnitude d = magnitude(divisor);
    Magnitude q = 0;
    Magnitude r = 0;
    // Both within 64 bits (nearly every amount and rate): the machine's
    // division, not the library's 128-bit one.
    if ((n >> 64) == 0 && (d >> 64) == 0) {
        q = static_cast<quint64>(n) / static_cast<quint64>(d);
        r = static_cast<quint64>(n) % static_cast<quint64>(d);
    } else {
        q = n / d;
        r = n % d;
    }
    // r >= d - r, written so that it cannot overflow: at least half.
    if (r >= d - r)
        ++q;
    // A quotient of zero takes the positive path, as in -1 / 3. The negative side may reach 2^127
    // itself, the positive side must stay below it.
    const bool negative = (numerator < 0) != (divisor < 0) && q != 0;
    const Magnitude limit = static_cast<Magnitude>(1) << 127;
    if (negative) {
        if (q > limit)
            return false;
        out = static_cast<Amount>(Magnitude(0) - q);
        return true;
    }
    if (q >= limit)
        return false;
    out = static_cast<Amount>(q);
    return true;
}

bool digits(QStringView text, Amount& out)
{
    if (text.isEmpty())
        return false;
    Amount value = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            return false;
        if (!multiply(value, 10, value) || !add(value, c.unicode() - u'0', value))
            return false;
    }
    out = value;
    return true;
}

// Fills the buffer from its end. The largest magnitude has 39 digits, so 40 characters suffice,
// and the do loop makes zero "0".
QString digitsOf(Magnitude value)
{
    char buffer[40];
    int at = sizeof buffer;
    do {
        buffer[--at] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return QString::fromLatin1(buffer + at, static_cast<qsizetype>(sizeof buffer) - at);
}

std::optional<RateParts> rate(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if (whole.isEmpty() || whole.size() > maxRateDigits)
        return std::nullopt;
    if (whole.size() > 1 && whole.front() == u'0')
        return std::nullopt;
    if (point >= 0 && (fraction.isEmpty() || fraction.size() > maxRateDigits || fraction.contains(u'.')))
        return std::nullopt;
    Amount w = 0;
    Amount f = 0;
    if (!digits(whole, w) || (point >= 0 && !digits(fraction, f)))
        return std::nullopt;
    RateParts parts;
    parts.scale = fraction.size();
    Amount scale = 1;
    // 36 digits at most: never overflows.
    power10(parts.scale, scale);
    // "92.5" gives 92 * 10 + 5 = 925 with scale 1; "0.05" gives 5 with scale 2.
    parts.mantissa = w * scale + f;
    return parts;
}

// 12345 at 92.5 between two-decimal assets: 12345 * 925 * 100 = 1141912500, divided by 10^(2 + 1),
// is 1141912.5 and rounds to 1141913.
bool convert(Amount amount, qint64 fromDecimals, qint64 toDecimals, const RateParts& rate, Amount& out)
{
    Amount product = 0;
    Amount up = 0;
    Amount scaled = 0;
    Amount down = 0;
    qint64 downPower = 0;
    if (!multiply(amount, rate.mantissa, product) || !power10(toDecimals, up) || !multiply(product, up, scaled))
        return false;
    if (__builtin_add_overflow(fromDecimals, rate.scale, &downPower) || !power10(downPower, down))
        return false;
    return divideRounded(scaled, down, out);
}

}  // namespace MoneyChecked
