/*
 * Turns typed amounts into whole counts of minor units and turns such counts back into text. The
 * asset code sets the scale: assetInfo derives kind and decimals from it, and both reading and
 * formatting depend on the result. Reading drops spacing, splits at the decimal point and combines
 * the parts with checked arithmetic. parseAmount and the arithmetic functions report trouble by
 * throwing Failure, while readAmount and readSigned turn that into an empty optional. Between
 * reading and display an amount can travel as a decimal string, written by minorText and read by
 * minor.
 */
#include "ZazorKit/finance/Money.h"

#include "ZazorKit/finance/GraphemeText.h"
#include "ZazorKit/finance/MoneyChecked.h"

#include <unicode/uchar.h>

// Asset codes, reading and writing amounts.

namespace money_text {

using Money::Amount;

bool codeCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || MoneyChecked::isDigit(c);
}

// Both bounds are inclusive, and lower-case letters are refused rather than raised.
bool codePiece(QStringView piece, qsizetype least, qsizetype most)
{
    if (piece.size() < least || piece.size() > most)
        return false;
    for (const QChar c : piece) {
        if (!codeCharacter(c))
            return false;
    }
    return true;
}

// Stricter than codePiece, as digits are refused: "A1B" is a valid code but does not have the form
// of a fiat currency.
bool threeLetters(QStringView symbol)
{
    if (symbol.size() != 3)
        return false;
    for (const QChar c : symbol) {
        if (c < u'A' || c > u'Z')
            return false;
    }
    return true;
}

// White space as typed between digits: the Unicode White_Space property,
// apostrophes and the two no-break spaces.
bool droppedInAmount(char32_t c)
{
    return c == U'\'' || c == 0x00A0 || c == 0x202F || u_isUWhiteSpace(static_cast<UChar32>(c));
}

// Only the first comma becomes a point, and points already present are not looked at. "1 234,50"
// becomes "1234.50", while "1,234,567" becomes "1.234,567", which parseAmount then refuses because
// of the comma left in the fraction.
QString compact(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool comma = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Every character dropped here is of the basic plane; pairs pass.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(c);
            out.append(text[++i]);
            continue;
        }
        if (droppedInAmount(c.unicode()))
            continue;
        if (c == u',' && !comma) {
            comma = true;
            out.append(u'.');
            continue;
        }
        out.append(c);
    }
    return out;
}

// Digits grouped in threes from the right.
QString grouped(QStringView digits, const QString& separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    // The size of the incomplete first group. For "1234567" it is 1, so separators go before
    // indexes 1 and 4; for "123456" it is 0, and the test of i below keeps a separator from
    // leading.
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i - lead) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString withoutTrailingZeros(QString text)
{
    // Without a point the zeros are part of the value: "100" must stay, while "12.50" becomes
    // "12.5" and "12.00" becomes "12".
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

}  // namespace money_text

namespace Money {

namespace text = money_text;

QString toRaw(AssetKind kind)
{
    // The leading :: names the global function and not this one.
    return ::toRaw(kind);
}

std::optional<AssetKind> assetKindFromRaw(const QString& raw)
{
    return ::fromRaw<AssetKind>(raw);
}

// Holds the exceptions alone. assetInfo takes 2 for a fiat code not found here, so USD needs no
// row.
const QMap<QString, qint64>& fiatDecimals()
{
    static const QMap<QString, qint64> table = [] {
        QMap<QString, qint64> map;
        for (const char* code : {"JPY", "KRW", "VND", "CLP", "ISK", "UGX", "XAF", "XOF", "PYG"})
            map.insert(QString::fromLatin1(code), 0);
        for (const char* code : {"BHD", "KWD", "OMR", "JOD", "TND", "LYD", "IQD"})
            map.insert(QString::fromLatin1(code), 3);
        return map;
    }();
    return table;
}

// Being listed also decides the kind: assetInfo would read a three-letter symbol such as BTC as
// fiat with 2 decimals if its row were removed. With 8 decimals, 1 BTC is 100000000 minor units.
const QMap<QString, qint64>& cryptoDecimals()
{
    static const QMap<QString, qint64> table{
        {QStringLiteral("BTC"), 8}, {QStringLiteral("ETH"), 18}, {QStringLiteral("USDT"), 6},
        {QStringLiteral("USDC"), 6}, {QStringLiteral("TON"), 9}, {QStringLiteral("TRX"), 6},
        {QStringLiteral("BNB"), 18}, {QStringLiteral("SOL"), 9}, {QStringLiteral("LTC"), 8},
        {QStringLiteral("DOGE"), 8}, {QStringLiteral("XRP"), 6}};
    return table;
}

// A currency without a row is shown by its code, see assetLabel.
const QMap<QString, QString>& symbols()
{
    static const QMap<QString, QString> table{
        {QStringLiteral("RUB"), QStringLiteral("\u20BD")}, {QStringLiteral("USD"), QStringLiteral("$")},
        {QStringLiteral("EUR"), QStringLiteral("\u20AC")}, {QStringLiteral("KZT"), QStringLiteral("\u20B8")},
        {QStringLiteral("KGS"), QStringLiteral("\u0441\u043E\u043C")},
        {QStringLiteral("TRY"), QStringLiteral("\u20BA")}, {QStringLiteral("GBP"), QStringLiteral("\u00A3")},
        {QStringLiteral("CNY"), QStringLiteral("\u00A5")},
        {QStringLiteral("UZS"), QStringLiteral("\u0441\u0443\u043C")},
        {QStringLiteral("BYN"), QStringLiteral("Br")}, {QStringLiteral("GEL"), QStringLiteral("\u20BE")},
        {QStringLiteral("AMD"), QStringLiteral("\u058F")}, {QStringLiteral("AED"), QStringLiteral("AED")}};
    return table;
}

// Looks at the label and not at the code. format writes these two signs before the number and
// other labels after it, following a space.
bool isPrefixSymbol(const QString& label)
{
    return label == u"$" || label == u"\u00A3";
}

// Accepts a symbol of 2 to 10 characters, optionally followed by one "@" and a network of 2 to 12.
// "USDT@TRC20" passes; "USDT@" fails on the empty network and "usd" on its case.
bool isAssetCode(const QString& code)
{
    const qsizetype at = code.indexOf(u'@');
    if (at < 0)
        return text::codePiece(code, 2, 10);
    const QStringView network = QStringView(code).mid(at + 1);
    return !network.contains(u'@') && text::codePiece(QStringView(code).left(at), 2, 10)
           && text::codePiece(network, 2, 12);
}

// Throws for a malformed code, so callers that must not throw test isAssetCode first.
AssetInfo assetInfo(const QString& code)
{
    if (!isAssetCode(code))
        throw Failure::assetInvalid(code);
    AssetInfo info;
    info.code = code;
    const qsizetype at = code.indexOf(u'@');
    info.symbol = at < 0 ? code : code.left(at);
    if (at >= 0)
        info.network = code.mid(at + 1);
    const auto& crypto = cryptoDecimals();
    // Fiat is what remains: three letters, no network and no row in the crypto table. "USD" is
    // fiat with 2 decimals, but "USD@TON" is crypto with the default 8. The network does not
    // influence the decimals, so "USDT@TRC20" has the 6 of USDT.
    if (!info.network && text::threeLetters(info.symbol) && !crypto.contains(info.symbol)) {
        info.kind = AssetKind::fiat;
        info.decimals = fiatDecimals().value(info.symbol, 2);
    } else {
        info.kind = AssetKind::crypto;
        info.decimals = crypto.value(info.symbol, 8);
    }
    return info;
}

qint64 decimals(const QString& code)
{
    return assetInfo(code).decimals;
}

// With 2 places, "1 234,5" splits into 1234 and "5". The whole part gives 1234 * 100 = 123400, the
// fraction 5 * 10 = 50, and the result is 123450.
Amount parseAmount(const QString& typed, qint64 places)
{
    const QString compact = text::compact(typed);
    const qsizetype point = compact.indexOf(u'.');
    const QStringView whole = point < 0 ? QStringView(compact) : QStringView(compact).left(point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(compact).mid(point + 1);
    Amount wholeValue = 0;
    if (!MoneyChecked::digits(whole, wholeValue))
        throw Failure::amountInvalid(typed);
    Amount fractionValue = 0;
    if (point >= 0) {
        // A second point, a sign or any other character; an empty fraction.
        for (const QChar c : fraction) {
            // Characters are checked before the length, so a malformed fraction is reported as
            // invalid and not as too precise.
            if (!MoneyChecked::isDigit(c))
                throw Failure::amountInvalid(typed);
        }
        if (fraction.isEmpty())
            throw Failure::amountInvalid(typed);
        // Surplus digits are refused, never rounded, even if they are zeros: "1.500" fails with 2
        // places.
        if (fraction.size() > places)
            throw Failure::amountPrecision(typed);
    }
    Amount scale = 0;
    Amount padding = 0;
    if (!MoneyChecked::power10(places, scale))
        throw Failure::overflow();
    // The results of these two calls can be ignored: the fraction is known to hold digits alone,
    // no more than places of them, and 10^places has just been found to fit.
    if (!fraction.isEmpty()) {
        MoneyChecked::digits(fraction, fractionValue);
        MoneyChecked::power10(places - fraction.size(), padding);
        fractionValue *= padding;  // below 10^places: it fits
    }
    Amount result = 0;
    if (!MoneyChecked::multiply(wholeValue, scale, result) || !MoneyChecked::add(result, fractionValue, result))
        throw Failure::overflow();
    return result;
}

// Accepts positive amounts only: "12,50" in RUB gives "1250", while "0" gives nothing, just as
// unreadable text does.
std::optional<QString> readAmount(const QString& typed, const QString& asset)
{
    if (!isAssetCode(asset))
        return std::nullopt;
    try {
        const Amount amount = parseAmount(typed, decimals(asset));
        if (amount <= 0)
            return std::nullopt;
        return minorText(amount);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

std::optional<QString> readSigned(const QString& typed, const QString& asset)
{
    const QString spaced = GraphemeText::spacesTrimmed(typed);
    QStringView trimmed = spaced;
    // Blank input counts as zero, and this comes before the code is checked, so it gives "0" even
    // for an invalid asset.
    if (trimmed.isEmpty())
        return QStringLiteral("0");
    // Both the hyphen and the minus sign U+2212 are taken, the latter being what format writes.
    const bool negative = trimmed.front() == u'-' || trimmed.front() == QChar(0x2212);
    if (!isAssetCode(asset))
        return std::nullopt;
    if (negative)
        trimmed = trimmed.mid(1);
    try {
        // The sign is applied after parsing, so "-12,50" in RUB gives "-1250" and "-0" gives plain
        // "0".
        const Amount amount = parseAmount(trimmed.toString(), decimals(asset));
        return minorText(negative ? -amount : amount);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// Reads a bare whole number with an optional sign. Separators, spaces and a decimal point make it
// fail, and so does a value outside the range of Amount.
std::optional<Amount> minor(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+')
        text = text.mid(1);
    // Up to 18 digits fit 64 bits: read without a check at each digit.
    constexpr qsizetype unchecked = 18;
    if (!text.isEmpty() && text.size() <= unchecked) {
        qint64 small = 0;
        for (const QChar c : text) {
            if (!MoneyChecked::isDigit(c))
                return std::nullopt;
            small = small * 10 + (c.unicode() - u'0');
        }
        return negative ? -Amount(small) : Amount(small);
    }
    // Read as a negative count so that the most negative amount fits.
    Amount value = 0;
    // Each step multiplies by ten and subtracts the digit: "12" passes through -1 to -12, and the
    // sign is settled after the loop.
    for (const QChar c : text) {
        if (!MoneyChecked::isDigit(c))
            return std::nullopt;
        if (!MoneyChecked::multiply(value, 10, value) || !MoneyChecked::subtract(value, c.unicode() - u'0', value))
            return std::nullopt;
    }
    // A lone sign skips the short path and the loop and is refused here.
    if (text.isEmpty())
        return std::nullopt;
    if (negative)
        return value;
    // The lowest value has no positive counterpart, so it cannot be negated; the same digits with
    // a minus have already been returned.
    if (value == minAmount)
        return std::nullopt;
    return -value;
}

// Digits are taken from the magnitude and the sign is added afterwards, in the form that minor
// reads.
QString minorText(Amount amount)
{
    QString digits = MoneyChecked::digitsOf(MoneyChecked::magnitude(amount));
    if (amount < 0)
        digits.prepend(u'-');
    return digits;
}

QString formatAmount(Amount amount, qint64 places)
{
    QString digits = MoneyChecked::digitsOf(MoneyChecked::magnitude(amount));
    if (places < 0)
        places = 0;
    // Pads until at least one digit stands before the point: 5 with 2 places becomes "005" and
    // then "0.05". The sign must wait until after this, or the zeros would land in front of it.
    if (digits.size() <= places)
        digits = QString(places + 1 - digits.size(), u'0') + digits;
    if (places > 0)
        digits.insert(digits.size() - places, u'.');
    if (amount < 0)
        digits.prepend(u'-');
    return digits;
}

// Uses a point and no grouping whatever the locale: "1250" in RUB gives "12.5". Unreadable text or
// a malformed code returns the input unchanged instead of throwing.
QString amountText(const QString& minorText, const QString& asset)
{
    const std::optional<Amount> amount = minor(minorText);
    if (!amount || !isAssetCode(asset))
        return minorText;
    return text::withoutTrailingZeros(formatAmount(*amount, decimals(asset)));
}

// A crypto asset shows its symbol and, if it has one, its network, as in "USDT · TRC20". A
// malformed code is its own label.
QString assetLabel(const QString& code)
{
    if (!isAssetCode(code))
        return code;
    const AssetInfo info = assetInfo(code);
    if (info.kind == AssetKind::crypto)
        return info.network ? info.symbol + QStringLiteral(" \u00B7 ") + *info.network : info.symbol;
    return symbols().value(info.symbol, info.symbol);
}

// Returns the group separator first, then the decimal one. Russian, Kazakh and English have fixed
// pairs whatever the region; other languages use the locale's own, with a no-break space and a
// comma where those are empty.
std::pair<QString, QString> separators(const QLocale& locale)
{
    const QString language = QLocale::languageToCode(locale.language());
    if (language == u"ru" || language == u"kk")
        return {QStringLiteral("\u00A0"), QStringLiteral(",")};
    if (language == u"en")
        return {QStringLiteral(","), QStringLiteral(".")};
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    return {group.isEmpty() ? QStringLiteral("\u00A0") : group, decimal.isEmpty() ? QStringLiteral(",") : decimal};
}

QString format(Amount amount, const QString& asset, const QLocale& locale, bool sign)
{
    const bool valid = isAssetCode(asset);
    // A malformed code must not reach assetInfo, which would throw. It is shown as fiat with 2
    // decimals, labelled with the code itself.
    const AssetInfo info = valid ? assetInfo(asset) : AssetInfo{asset, asset, std::nullopt, AssetKind::fiat, 2};
    // formatAmount writes the magnitude unsigned: the most negative amount shows too.
    const QString plain = formatAmount(amount, info.decimals);
    QStringView magnitude = plain;
    if (magnitude.startsWith(u'-'))
        magnitude = magnitude.mid(1);
    const qsizetype point = magnitude.indexOf(u'.');
    const QStringView whole = point < 0 ? magnitude : magnitude.left(point);
    QStringView fraction = point < 0 ? QStringView() : magnitude.mid(point + 1);
    // Fiat shows its fraction in full or not at all: 1250 gives 12,50 and 1200 gives 12. Crypto
    // loses just the zeros at the end, so 1.50000000 becomes 1.5.
    if (info.kind == AssetKind::fiat) {
        bool zeros = true;
        for (const QChar c : fraction)
            zeros = zeros && c == u'0';
        if (zeros)
            fraction = {};
    } else {
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
    }
    const auto [group, decimal] = separators(locale);
    QString number = text::grouped(whole, group);
    if (!fraction.isEmpty())
        number += decimal + fraction.toString();
    // The sign stands before a prefix symbol, as in "−$12.50". Zero gets none, even when a plus is
    // asked for.
    QString signText;
    if (amount < 0)
        signText = QChar(0x2212);
    else if (amount > 0 && sign)
        signText = QStringLiteral("+");
    const QString label = assetLabel(asset);
    if (isPrefixSymbol(label))
        return signText + label + number;
    return signText + number + u' ' + label;
}

QString format(const QString& minorText, const QString& asset, const QLocale& locale, bool sign)
{
    const std::optional<Amount> amount = minor(minorText);
    // Text that is no number is shown as it stands, followed by the raw code and not its label.
    if (!amount)
        return minorText + u' ' + asset;
    return format(*amount, asset, locale, sign);
}

// MoneyChecked reports failure through its result. This function and the ones below turn that into
// a thrown overflow, so the caller never receives a value that did not fit.
Amount add(Amount a, Amount b)
{
    Amount out = 0;
    if (!MoneyChecked::add(a, b, out))
        throw Failure::overflow();
    return out;
}

Amount subtract(Amount a, Amount b)
{
    Amount out = 0;
    if (!MoneyChecked::subtract(a, b, out))
        throw Failure::overflow();
    return out;
}

Amount multiply(Amount a, Amount b)
{
    Amount out = 0;
    if (!MoneyChecked::multiply(a, b, out))
        throw Failure::overflow();
    return out;
}

Amount power10(qint64 n)
{
    Amount out = 0;
    if (!MoneyChecked::power10(n, out))
        throw Failure::overflow();
    return out;
}

Amount divideRounded(Amount numerator, Amount divisor)
{
    Amount out = 0;
    // Zero is tested first, so the division is not attempted with it; it is reported as an
    // overflow too.
    if (divisor == 0 || !MoneyChecked::divideRounded(numerator, divisor, out))
        throw Failure::overflow();
    return out;
}

}  // namespace Money
