/*
 * Checks money held as whole minor units in a signed 128-bit integer, from reading typed text to
 * writing it for a locale. Further tests cover checked arithmetic, exact decimal rates, conversion
 * between assets and the accounting month. Failures are thrown by the strict calls and become an
 * empty optional in the lenient ones, and the tables pin which call does which. Many cases sit
 * right at the ends of the range, where a product or a negation no longer fits.
 */
#include "ZazorKit/finance/Money.h"

#include <gtest/gtest.h>

#include <functional>

namespace money_tests {

using Money::Amount;
using Money::Failure;
using Kind = Money::Failure::Kind;

// What a call gives: its minor-unit text, or the failure it threw as
// "kind" or "kind: text".
QString outcome(const std::function<Amount()>& call)
{
    // Results and failures both become text, so one table column can hold either. Another kind of
    // exception is not caught and fails the test.
    try {
        return Money::minorText(call());
    } catch (const Failure& failure) {
        // The text may quote input in another script, so it is read as UTF-8.
        return QString::fromUtf8(failure.what());
    }
}

QString optionalText(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("(none)"));
}

// Computed apart from Money::power10, so that function is not checked against itself. It holds up
// to n = 38; 10^39 is beyond an Amount.
Amount pow10(int n)
{
    Amount value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

const QString nbsp = QStringLiteral("\u00A0");
// The typographic minus, a different character from the hyphen on a keyboard. Formatting writes
// it, and signed reading accepts both.
const QString minus = QStringLiteral("\u2212");

TEST(MoneyTest, AssetCodes)
{
    struct Case {
        const char* code;
        Money::AssetKind kind;
        qint64 decimals;
    };
    // An unknown three-letter code counts as fiat with 2 decimals, and an unknown longer one as
    // crypto with 8. A network part makes even EUR crypto.
    const Case cases[] = {
        {"USD", Money::AssetKind::fiat, 2},    {"JPY", Money::AssetKind::fiat, 0},
        {"KWD", Money::AssetKind::fiat, 3},    {"CHF", Money::AssetKind::fiat, 2},
        {"XYZ", Money::AssetKind::fiat, 2},    {"BTC", Money::AssetKind::crypto, 8},
        {"ETH", Money::AssetKind::crypto, 18}, {"TRX", Money::AssetKind::crypto, 6},
        {"DOGE", Money::AssetKind::crypto, 8}, {"XYZ1", Money::AssetKind::crypto, 8},
        {"ABCD", Money::AssetKind::crypto, 8}, {"USDT", Money::AssetKind::crypto, 6},
        {"EUR@SEPA", Money::AssetKind::crypto, 8},
    };
    for (const Case& c : cases) {
        const Money::AssetInfo info = Money::assetInfo(QString::fromLatin1(c.code));
        EXPECT_EQ(info.kind, c.kind) << c.code;
        EXPECT_EQ(info.decimals, c.decimals) << c.code;
    }
    // The decimals come from the symbol before the @, so USDT keeps its 6 on a named network.
    EXPECT_EQ(Money::assetInfo("USDT@TRC20"),
              (Money::AssetInfo{"USDT@TRC20", "USDT", QStringLiteral("TRC20"), Money::AssetKind::crypto, 6}));
    EXPECT_EQ(Money::assetInfo("USD").network, std::nullopt);
    // A symbol has 2 to 10 characters and a network at most 12. Lower case, spaces, an empty part
    // or a second @ are refused.
    for (const char* bad : {"U", "ABCDEFGHIJK", "usd", "US D", "USDT@@TRC20", "USDT@", "@USDT", "USDT@ABCDEFGHIJKLM",
                            "USDT@TRC20@X", ""}) {
        EXPECT_FALSE(Money::isAssetCode(QString::fromLatin1(bad))) << bad;
        // An empty code gives the bare kind, without a colon and text after it.
        EXPECT_EQ(outcome([&] { return Amount(Money::decimals(QString::fromLatin1(bad))); }),
                  QStringLiteral("assetInvalid") + (*bad ? QStringLiteral(": ") + QString::fromLatin1(bad) : QString()));
    }
    // Both parts at their longest, 10 and 12 characters.
    EXPECT_TRUE(Money::isAssetCode("ABCDEFGHIJ@ABCDEFGHIJKL"));
    EXPECT_EQ(Money::assetKindFromRaw("crypto"), Money::AssetKind::crypto);
    EXPECT_EQ(Money::assetKindFromRaw("Fiat"), std::nullopt);
}

TEST(MoneyTest, ParseAmount)
{
    struct Case {
        QString text;
        qint64 decimals;
        QString result;
    };
    // Spaces, apostrophes, tabs and line breaks are dropped as grouping, and one comma or dot
    // marks the fraction. A short fraction is filled up, so "0,5" with 2 decimals is 50. Too many
    // digits are refused even when they are zeros, so no input is silently rounded.
    const QList<Case> cases{
        {"1 234,56", 2, "123456"},
        {"1'234.56", 2, "123456"},
        {"1" + nbsp + "234\u202F567,5", 2, "123456750"},
        {"1\n2\t3", 0, "123"},
        {"12", 2, "1200"},
        {"0,5", 2, "50"},
        {"007", 2, "700"},
        {"1.000", 3, "1000"},
        {"12.345", 2, "amountPrecision: 12.345"},
        {"1.000", 2, "amountPrecision: 1.000"},
        {"12,5", 0, "amountPrecision: 12,5"},
        {"12,0", 0, "amountPrecision: 12,0"},
        {"-12", 2, "amountInvalid: -12"},
        {"+12", 2, "amountInvalid: +12"},
        {minus + "12", 2, "amountInvalid: " + minus + "12"},
        {"1.2.3", 2, "amountInvalid: 1.2.3"},
        {"1,2,3", 2, "amountInvalid: 1,2,3"},
        {"1.234,5", 2, "amountInvalid: 1.234,5"},
        {".5", 2, "amountInvalid: .5"},
        {"5.", 2, "amountInvalid: 5."},
        {"", 2, "amountInvalid"},
        {"abc", 2, "amountInvalid: abc"},
        {"\u0661\u0662", 0, "amountInvalid: \u0661\u0662"},  // digits of another script
        // The largest amount reads; one more, or forty digits, is beyond the range.
        {"170141183460469231731687303715884105727", 0, "170141183460469231731687303715884105727"},
        {"170141183460469231731687303715884105728", 0, "amountInvalid: 170141183460469231731687303715884105728"},
        {QString(40, u'9'), 2, "amountInvalid: " + QString(40, u'9')},
        // The whole part fits, the product by 10^18 does not.
        {QString(37, u'1'), 18, "overflow"},
        // The product fits, adding the fraction does not.
        {"1701411834604692317316873037158841057.28", 2, "overflow"},
        {"1701411834604692317316873037158841057.27", 2, "170141183460469231731687303715884105727"},
        // 10^39 itself is out of range, even for zero.
        {"0", 39, "overflow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome([&] { return Money::parseAmount(c.text, c.decimals); }), c.result) << qPrintable(c.text);
}

TEST(MoneyTest, ReadingOperations)
{
    // readAmount takes positive amounts only, so zero gives nothing, as do a bad code and too fine
    // a fraction.
    EXPECT_EQ(optionalText(Money::readAmount("0", "RUB")), "(none)");
    EXPECT_EQ(optionalText(Money::readAmount("10", "rub")), "(none)");
    EXPECT_EQ(optionalText(Money::readAmount("10", "RUB")), "1000");
    EXPECT_EQ(optionalText(Money::readAmount("10,5", "JPY")), "(none)");
    // A blank field means zero and is answered before the code is looked at.
    EXPECT_EQ(optionalText(Money::readSigned("  ", "bad code")), "0");
    EXPECT_EQ(optionalText(Money::readSigned(nbsp + "\t", "RUB")), "0");
    EXPECT_EQ(optionalText(Money::readSigned(minus + "12,5", "RUB")), "-1250");
    // The outer spaces have to go before the sign is looked for.
    EXPECT_EQ(optionalText(Money::readSigned(" -3 ", "USD")), "-300");
    EXPECT_EQ(optionalText(Money::readSigned("-0", "USD")), "0");
    EXPECT_EQ(optionalText(Money::readSigned("+5", "RUB")), "(none)");
    EXPECT_EQ(optionalText(Money::readSigned("5", "rub")), "(none)");
    EXPECT_EQ(optionalText(Money::readSigned("\n5", "RUB")), "500");  // the line break is dropped later

    // The optional is empty where the text is no whole number or lies beyond the range.
    struct MinorCase {
        const char* text;
        std::optional<Amount> amount;
    };
    // This is the stored form, not typed input: a sign and digits, with no spaces, separators or
    // fraction. The lowest value must read although its magnitude is one more than the highest.
    const MinorCase minors[] = {
        {"12345", 12345},
        {"-7", -7},
        {"+7", 7},
        {"-0", 0},
        {"00", 0},
        {"-170141183460469231731687303715884105728", Money::minAmount},
        {"170141183460469231731687303715884105727", Money::maxAmount},
        {"170141183460469231731687303715884105728", std::nullopt},
        {"-170141183460469231731687303715884105729", std::nullopt},
        {" 7", std::nullopt},
        {"7.0", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-7", std::nullopt},
        // Either side of the 18 digits read without a check at each one.
        {"999999999999999999", Amount(999999999999999999LL)},
        {"-999999999999999999", -Amount(999999999999999999LL)},
        {"9999999999999999999", Amount(9999999999999999999ULL)},
        {"-9223372036854775809", -Amount(9223372036854775807LL) - 2},
        {"12345678901234567x", std::nullopt},
    };
    for (const MinorCase& c : minors)
        EXPECT_EQ(Money::minor(QString::fromLatin1(c.text)), c.amount) << qPrintable(c.text);
    // Negating this value inside an Amount would overflow, so its digits cannot be had by flipping
    // the sign first.
    EXPECT_EQ(Money::minorText(Money::minAmount), "-170141183460469231731687303715884105728");
    EXPECT_EQ(Money::minorText(0), "0");
}

TEST(MoneyTest, Writing)
{
    EXPECT_EQ(Money::formatAmount(12345, 2), "123.45");
    // The whole part is zero here, so the sign has to come from the amount and not from that part.
    EXPECT_EQ(Money::formatAmount(-5, 2), "-0.05");
    EXPECT_EQ(Money::formatAmount(0, 2), "0.00");
    EXPECT_EQ(Money::formatAmount(0, 0), "0");
    // This form keeps every decimal place, zeros included.
    EXPECT_EQ(Money::formatAmount(150000000, 8), "1.50000000");
    EXPECT_EQ(Money::formatAmount(Money::minAmount, 18), "-170141183460469231731.687303715884105728");
    // Trailing zeros of the fraction go, and the point with them when nothing is left: 10.00
    // becomes "10", while 10.05 stays.
    EXPECT_EQ(Money::amountText("1000", "USD"), "10");
    EXPECT_EQ(Money::amountText("150000000", "BTC"), "1.5");
    EXPECT_EQ(Money::amountText("100", "JPY"), "100");
    EXPECT_EQ(Money::amountText("1005", "USD"), "10.05");
    // Text that is no number, or a code that is no asset, comes back unchanged.
    EXPECT_EQ(Money::amountText("abc", "USD"), "abc");
    EXPECT_EQ(Money::amountText("", "USD"), "");
    EXPECT_EQ(Money::amountText("1000", "usd"), "1000");
    // What amountText writes, parseAmount reads back.
    for (const Amount amount : {Amount(0), Amount(1), Amount(1050), Money::maxAmount})
        EXPECT_EQ(Money::parseAmount(Money::amountText(Money::minorText(amount), "ETH"), 18), amount);

    // The network follows the symbol after a middle dot. Known currencies show their sign, others
    // their code, and an invalid code is shown as it is.
    EXPECT_EQ(Money::assetLabel("USDT@TRC20"), QStringLiteral("USDT \u00B7 TRC20"));
    EXPECT_EQ(Money::assetLabel("CHF"), "CHF");
    EXPECT_EQ(Money::assetLabel("RUB"), QStringLiteral("\u20BD"));
    EXPECT_EQ(Money::assetLabel("KGS"), QStringLiteral("\u0441\u043E\u043C"));
    EXPECT_EQ(Money::assetLabel("bad"), "bad");

    const QLocale ru(QLocale::Russian);
    const QLocale kk(QLocale::Kazakh);
    const QLocale en(QLocale::English);
    struct Case {
        Amount amount;
        QString asset;
        QLocale locale;
        bool sign;
        QString text;
    };
    // Fiat shows either all its decimals or none: 1234.50 keeps the zero and 1234.00 loses the
    // fraction. Crypto drops trailing zeros. The flag adds a plus to positive amounts, never to
    // zero, and a minus is written either way. An invalid code is treated as having 2 decimals.
    const QList<Case> cases{
        {123450, "RUB", ru, false, "1" + nbsp + "234,50 \u20BD"},
        {123450, "KZT", kk, false, "1" + nbsp + "234,50 \u20B8"},
        {123450, "RUB", en, false, "1,234.50 \u20BD"},
        {123400, "USD", en, true, "+$1,234"},
        {-5, "USD", en, true, minus + "$0.05"},
        {-5, "USD", en, false, minus + "$0.05"},
        {0, "USD", en, true, "$0"},
        {150000000, "BTC", en, false, "1.5 BTC"},
        {200000000, "BTC", en, false, "2 BTC"},
        {2500000, "USDT@ERC20", en, false, QStringLiteral("2.5 USDT \u00B7 ERC20")},
        {100, "bad", en, false, "1 bad"},
        {123456789, "JPY", ru, false, "123" + nbsp + "456" + nbsp + "789 JPY"},
        {1234567, "KWD", en, false, "1,234.567 KWD"},
        {Money::minAmount, "ETH", en, false,
         minus + "170,141,183,460,469,231,731.687303715884105728 ETH"},
        {Money::maxAmount, "USD", en, true, "+$1,701,411,834,604,692,317,316,873,037,158,841,057.27"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::format(c.amount, c.asset, c.locale, c.sign), c.text) << qPrintable(c.text);
    // The overload for stored text keeps what it cannot read and still adds the label, so an empty
    // amount leaves a space and the code.
    EXPECT_EQ(Money::format(QStringLiteral("abc"), "RUB", ru), "abc RUB");
    EXPECT_EQ(Money::format(QStringLiteral(""), "usd", en), " usd");
    EXPECT_EQ(Money::format(QStringLiteral("-170141183460469231731687303715884105728"), "USD", en).left(3),
              minus + "$1");
    // A language without our own separators takes the locale's.
    const QLocale de(QLocale::German);
    EXPECT_EQ(Money::format(123450, "EUR", de), "1.234,50 \u20AC");
}

TEST(MoneyTest, Arithmetic)
{
    // 10^38 is the largest power of ten that fits; a negative exponent is reported as an overflow
    // too.
    EXPECT_EQ(outcome([] { return Money::power10(38); }), Money::minorText(pow10(38)));
    EXPECT_EQ(outcome([] { return Money::power10(39); }), "overflow");
    EXPECT_EQ(outcome([] { return Money::power10(-1); }), "overflow");
    EXPECT_EQ(outcome([] { return Money::add(Money::maxAmount, 1); }), "overflow");
    EXPECT_EQ(outcome([] { return Money::subtract(Money::minAmount, 1); }), "overflow");
    // The result would be 2^127, one above the highest amount.
    EXPECT_EQ(outcome([] { return Money::multiply(Money::minAmount, -1); }), "overflow");
    // Halves away from zero, on both sides.
    struct Case {
        Amount numerator;
        Amount divisor;
        Amount result;
    };
    // The rounding looks at the sign of the quotient, so 5 by -10 is -0.5 and gives -1. The
    // highest amount halved is 2^126 - 0.5 and rounds up to 2^126, which must work without an
    // overflow on the way.
    const Case cases[] = {{5, 10, 1},   {-5, 10, -1}, {4, 10, 0},  {-4, 10, 0}, {15, 10, 2},
                          {25, 10, 3},  {5, -10, -1}, {-5, -10, 1}, {1, 3, 0},  {2, 3, 1},
                          {Money::minAmount, 1, Money::minAmount}, {Money::maxAmount, 2, pow10(0) << 126}};
    for (const Case& c : cases)
        EXPECT_EQ(Money::minorText(Money::divideRounded(c.numerator, c.divisor)), Money::minorText(c.result));
    // The single quotient that leaves the range without any rounding.
    EXPECT_EQ(outcome([] { return Money::divideRounded(Money::minAmount, -1); }), "overflow");
}

TEST(MoneyTest, Rates)
{
    struct Case {
        const char* text;
        Amount mantissa;
        qint64 scale;
    };
    // A rate is a whole mantissa divided by 10^scale: 92.5 is 925 with scale 1. The scale counts
    // the digits as written, so "0.0" keeps 1. With 18 digits on each side the mantissa reaches
    // 10^36 - 1 and still fits.
    const Case good[] = {{"92.5", 925, 1},  {"1", 1, 0}, {"0", 0, 0}, {"0.0", 0, 1}, {"0.0000123", 123, 7},
                         {"999999999999999999.999999999999999999", pow10(36) - 1, 18}};
    for (const Case& c : good)
        EXPECT_EQ(Money::readRate(QString::fromLatin1(c.text)), (Money::Rate{c.mantissa, c.scale})) << qPrintable(c.text);
    // Stricter than typed amounts: no comma, sign, spaces, exponent or leading zeros, and no more
    // than 18 digits on either side of the point.
    for (const char* bad : {"007", ".5", "5.", "1,5", "-1", "+1", "1e3", " 1", "1.2.3", "", "1000000000000000000",
                            "0.1234567890123456789", "٣"}) {
        EXPECT_EQ(outcome([&] { return Money::readRate(QString::fromUtf8(bad)).mantissa; }),
                  QStringLiteral("rateInvalid") + (*bad ? QStringLiteral(": ") + QString::fromUtf8(bad) : QString()))
            << bad;
    }
}

TEST(MoneyTest, Convert)
{
    struct Case {
        Amount amount;
        qint64 from;
        qint64 to;
        const char* rate;
        QString result;
    };
    // The result is amount * mantissa * 10^to / 10^(from + scale), rounded once at the end. For
    // 1000 at 92.5 with 2 decimals on both sides that is 1000 * 925 * 100 / 1000 = 92500. An
    // amount below half a unit, such as 0.025, becomes 0.
    const QList<Case> cases{
        {5, 1, 0, "1", "1"},
        {-5, 1, 0, "1", "-1"},
        {4, 1, 0, "1", "0"},
        {-4, 1, 0, "1", "0"},
        {15, 1, 0, "1", "2"},
        {25, 1, 0, "1", "3"},
        {-15, 1, 0, "1", "-2"},
        {1000, 2, 2, "92.5", "92500"},
        {5, 2, 0, "0.5", "0"},
        {123456, 2, 2, "0", "0"},
        // Halves round away from zero whether the division takes 64 or 128 bits.
        {5 * pow10(18), 19, 0, "1", "1"},
        {-5 * pow10(18), 19, 0, "1", "-1"},
        {5 * pow10(19), 20, 0, "1", "1"},
        {-5 * pow10(19), 20, 0, "1", "-1"},
        {pow10(20), 0, 18, "1", Money::minorText(pow10(38))},
        {pow10(21), 0, 18, "1", "overflow"},
        // The final result (10^20) would fit; the product before the division does not.
        {pow10(20), 18, 18, "1.000000000000000000", "overflow"},
        // 10^(from + scale) beyond the range, though the amount is tiny.
        {1, 30, 0, "1.000000000", "overflow"},
        {1, 2, 2, "abc", "rateInvalid: abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome([&] { return Money::convert(c.amount, c.from, c.to, QString::fromLatin1(c.rate)); }),
                  c.result)
            << c.rate;
}

TEST(MoneyTest, InBase)
{
    const Money::Rates rates{{"USD", "470.5"}, {"USDT", "470"}, {"USDT@TRC20", "1"}, {"BAD", "x"},
                             {"ETH@ARB", "1500000"}};
    // Brings the optional into text, with the base fixed to KZT.
    auto base = [&](Amount amount, const QString& asset, const Money::Rates& table) {
        const std::optional<Amount> result = Money::inBase(amount, asset, "KZT", table);
        return result ? Money::minorText(*result) : QStringLiteral("(none)");
    };
    // An asset equal to the base needs no rate, and its code is not even checked.
    EXPECT_EQ(base(1000, "KZT", {}), "1000");
    EXPECT_EQ(Money::inBase(7, "bad", "bad", {}), Amount(7));
    EXPECT_EQ(base(1000, "USD", {}), "(none)");
    EXPECT_EQ(base(1000, "EUR", rates), "(none)");
    // 10.00 at 470.5 is 4705.00, which is 470500 minor units.
    EXPECT_EQ(base(1000, "USD", rates), "470500");
    // A network-bound stable coin takes the rate of its bare symbol first.
    EXPECT_EQ(base(1000000, "USDT@TRC20", rates), "47000");
    // Without a bare symbol, the rate of the whole code.
    EXPECT_EQ(base(Amount(1000000000000000000), "ETH@ARB", rates), "150000000");
    // An unreadable rate gives nothing here, where convert would throw. The same holds for a bad
    // code on either side and for a result out of range.
    EXPECT_EQ(base(1000, "BAD", rates), "(none)");
    EXPECT_EQ(base(1000, "usd", rates), "(none)");
    EXPECT_EQ(Money::inBase(1000, "USD", "kzt", rates), std::nullopt);
    EXPECT_EQ(base(Money::maxAmount, "USD", rates), "(none)");
}

TEST(MoneyTest, ImpliedRateAndLegLoss)
{
    struct Case {
        Amount from;
        qint64 fromDecimals;
        Amount to;
        qint64 toDecimals;
        qint64 digits;
        const char* rate;
    };
    // The rate is the received amount over the given one, both in whole units: 9250.00 / 100.00 =
    // 92.5. It is rounded to the asked number of digits, so 2 / 3 with two digits is 0.67, and
    // trailing zeros are dropped.
    const Case cases[] = {
        {10000, 2, 925000, 2, 8, "92.5"}, {3, 0, 2, 0, 2, "0.67"}, {3, 0, 1, 0, 2, "0.33"},
        {2, 0, 4, 0, 8, "2"},             {1, 0, 0, 0, 2, "0"},    {100, 2, -5000, 2, 2, "-50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::impliedRate(c.from, c.fromDecimals, c.to, c.toDecimals, c.digits), QLatin1String(c.rate))
            << c.rate;
    }
    // The given amount is the divisor and must be above zero. Taking size() just turns the text
    // into something outcome() accepts.
    for (const Amount from : {Amount(0), Amount(-1)}) {
        EXPECT_EQ(outcome([&] { return Money::impliedRate(from, 2, 100, 2, 8).size(); }), "rateFromZero");
    }
    // The numerator would need 10^(20 + 19), and in the next case the divisor 10^30 * 10^10; both
    // leave the range.
    EXPECT_EQ(outcome([] { return Money::impliedRate(1, 20, 1, 0, 19).size(); }), "overflow");
    EXPECT_EQ(outcome([] { return Money::impliedRate(pow10(30), 0, 1, 10, 0).size(); }), "overflow");

    // Without a market rate there is nothing to compare with, so no loss is given.
    EXPECT_EQ(Money::legLoss({10000, 2, 920000, 2, std::nullopt}), std::nullopt);
    // 100.00 at 92.5 should bring 9250.00 and brought 9200.00, a loss of 50.00 or 5000 units.
    // Receiving more than expected makes the loss negative.
    EXPECT_EQ(Money::legLoss({10000, 2, 920000, 2, QStringLiteral("92.5")}), Amount(5000));
    EXPECT_EQ(Money::legLoss({10000, 2, 930000, 2, QStringLiteral("92.5")}), Amount(-5000));
    // A rate that is present but unreadable throws, unlike one that is absent.
    EXPECT_EQ(outcome([] { return *Money::legLoss({1, 2, 1, 2, QStringLiteral("abc")}); }), "rateInvalid: abc");
    EXPECT_EQ(outcome([] { return *Money::legLoss({pow10(30), 0, 0, 18, QStringLiteral("1")}); }), "overflow");
}

// Just the date and time are taken from the parsed text and then placed in the given zone, so the
// zone of the machine running the test has no influence.
QDateTime local(const char* text, const QTimeZone& zone)
{
    return QDateTime(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).date(),
                     QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).time(), zone);
}

TEST(MoneyTest, MonthWindows)
{
    const QTimeZone utc = QTimeZone::utc();
    const QTimeZone almaty("Asia/Almaty");
    const QTimeZone berlin("Europe/Berlin");
    struct Case {
        qint64 start;
        const char* now;
        QTimeZone zone;
        const char* from;
        const char* to;
    };
    // A window begins at midnight of the start day and excludes its end: midnight on the 25th
    // already belongs to the new window, 23:59 on the 24th to the old one. With start 31 on 15
    // February 2024, that month's start is the 29th and not reached yet, so the window runs from
    // 31 January to 29 February. A start of 0 acts as 1.
    const QList<Case> cases{
        {1, "2024-03-15T10:00:00", utc, "2024-03-01T00:00:00", "2024-04-01T00:00:00"},
        {1, "2024-03-01T00:00:00", utc, "2024-03-01T00:00:00", "2024-04-01T00:00:00"},
        {25, "2024-03-15T10:00:00", utc, "2024-02-25T00:00:00", "2024-03-25T00:00:00"},
        {25, "2024-03-25T00:00:00", utc, "2024-03-25T00:00:00", "2024-04-25T00:00:00"},
        {25, "2024-03-24T23:59:00", utc, "2024-02-25T00:00:00", "2024-03-25T00:00:00"},
        {25, "2024-12-26T08:00:00", almaty, "2024-12-25T00:00:00", "2025-01-25T00:00:00"},
        {10, "2024-01-05T08:00:00", almaty, "2023-12-10T00:00:00", "2024-01-10T00:00:00"},
        // A day the month lacks is its last day, at both ends of the window.
        {31, "2024-02-15T12:00:00", utc, "2024-01-31T00:00:00", "2024-02-29T00:00:00"},
        {31, "2024-02-29T12:00:00", utc, "2024-02-29T00:00:00", "2024-03-31T00:00:00"},
        {31, "2024-03-30T12:00:00", utc, "2024-02-29T00:00:00", "2024-03-31T00:00:00"},
        {30, "2023-02-28T00:00:00", utc, "2023-02-28T00:00:00", "2023-03-30T00:00:00"},
        {29, "2023-03-01T09:00:00", utc, "2023-02-28T00:00:00", "2023-03-29T00:00:00"},
        {31, "2024-04-30T12:00:00", utc, "2024-04-30T00:00:00", "2024-05-31T00:00:00"},
        {0, "2024-04-30T12:00:00", utc, "2024-04-01T00:00:00", "2024-05-01T00:00:00"},
        // Across a change of the clocks the window keeps local midnights.
        {1, "2024-03-31T12:00:00", berlin, "2024-03-01T00:00:00", "2024-04-01T00:00:00"},
        {27, "2024-10-27T02:30:00", berlin, "2024-10-27T00:00:00", "2024-11-27T00:00:00"},
        {27, "2024-10-26T23:30:00", berlin, "2024-09-27T00:00:00", "2024-10-27T00:00:00"},
    };
    for (const Case& c : cases) {
        const Money::MonthWindow window = Money::monthWindow(c.start, local(c.now, c.zone), QCalendar(), c.zone);
        EXPECT_EQ(window.from, local(c.from, c.zone)) << c.start << " " << c.now;
        EXPECT_EQ(window.to, local(c.to, c.zone)) << c.start << " " << c.now;
    }
    // The Berlin window of March is an hour shorter than 31 days.
    const Money::MonthWindow march = Money::monthWindow(1, local("2024-03-10T12:00:00", berlin), QCalendar(), berlin);
    // Clocks go forward on 31 March 2024, so the window lasts 2674800 seconds instead of 2678400.
    // Adding a fixed number of seconds to the start would miss the local midnight.
    EXPECT_EQ(march.from.secsTo(march.to), 31 * 86400 - 3600);
}

}  // namespace money_tests
