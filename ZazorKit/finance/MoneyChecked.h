#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

// The non-throwing core of the money arithmetic, shared by the money rules
// and the sums: each step says whether its exact result fits 128 bits.
namespace MoneyChecked {

using Amount = __int128;
using Magnitude = unsigned __int128;

inline bool add(Amount a, Amount b, Amount& out)
{
    return !__builtin_add_overflow(a, b, &out);
}

inline bool subtract(Amount a, Amount b, Amount& out)
{
    return !__builtin_sub_overflow(a, b, &out);
}

inline bool fits64(Amount value)
{
    return value == static_cast<qint64>(value);
}

inline bool multiply(Amount a, Amount b, Amount& out)
{
    // Two factors of 64 bits never overflow 128: the common case skips the
    // library's checked 128-bit product.
    if (fits64(a) && fits64(b)) {
        out = a * b;
        return true;
    }
    return !__builtin_mul_overflow(a, b, &out);
}

// 10^n for 0 <= n <= 38.
bool power10(qint64 n, Amount& out);

// Halves away from zero; the divisor is not zero.
bool divideRounded(Amount numerator, Amount divisor, Amount& out);

inline Magnitude magnitude(Amount value)
{
    return value < 0 ? Magnitude(0) - static_cast<Magnitude>(value) : static_cast<Magnitude>(value);
}

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// ASCII digits (one or more, nothing else) as a non-negative amount.
bool digits(QStringView text, Amount& out);

// The decimal digits of a magnitude.
QString digitsOf(Magnitude value);

// A rate text as mantissa and scale.
struct RateParts {
    Amount mantissa = 0;
    qint64 scale = 0;
};
std::optional<RateParts> rate(QStringView text);

// amount × mantissa × 10^to / 10^(from + scale), rounded.
bool convert(Amount amount, qint64 fromDecimals, qint64 toDecimals, const RateParts& rate, Amount& out);

// How an asset other than the base converts into it: its decimals, the
// base's and the rate of its symbol (else of its whole code). None when a
// code is invalid or no valid rate is given. Sums that convert many
// amounts find it once per asset.
struct BasePlan {
    qint64 fromDecimals = 0;
    qint64 toDecimals = 0;
    RateParts rate;
};
std::optional<BasePlan> basePlan(const QString& asset, const QString& base, const QMap<QString, QString>& rates);

}  // namespace MoneyChecked
