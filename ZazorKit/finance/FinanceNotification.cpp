/*
 * Turns the text of a payment notification into a payment or a reason to ignore it, by scanning it
 * against word tables. parse normalises the text once, lets the otp and strong ad words end the
 * reading early, then collects the numbers that carry a currency. The first of them not announced
 * as a balance, a fee or the like is the payment, and the merchant is read from where that token
 * ends. Kind, card digits and bank come from separate scans of the same text. The only shared
 * state is the set of tables, constant once built.
 */
#include "ZazorKit/finance/FinanceNotification.h"

#include "ZazorKit/finance/GraphemeText.h"
#include "ZazorKit/finance/Money.h"

#include <algorithm>

// Plain character scans over the normalised text: positions and lengths are
// in characters of GraphemeText, matching is on its lowered form, punctuation
// tests on the characters as written.

namespace finance_notification {

using FinanceNotification::Kind;

// A table word ready for matching.
struct Marker {
    GraphemeText::Word word;
    bool whole = false;
    // Edge letters tell moneyToken when a neighbouring letter spoils a match: "р" must not be cut
    // out of a longer word, while "$" may touch one.
    bool firstIsLetter = false;
    bool lastIsLetter = false;
    QString code;
};

Marker marker(const QString& text, QString code = {})
{
    const GraphemeText split = GraphemeText::plain(text);
    Marker result;
    result.word = GraphemeText::word(text);
    result.whole = FinanceNotification::Rules::wholeWords().contains(text);
    result.firstIsLetter = !split.isEmpty() && split.isLetter(0);
    result.lastIsLetter = !split.isEmpty() && split.isLetter(split.size() - 1);
    result.code = std::move(code);
    return result;
}

QList<Marker> markers(const QStringList& words)
{
    QList<Marker> result;
    for (const QString& word : words)
        result.append(marker(word));
    return result;
}

// Longest first, table order among equals.
QList<Marker> longestFirst(QList<Marker> list)
{
    // Lets "руб." win over "руб" and "р", so that a token ends after the whole currency word, dot
    // included.
    std::stable_sort(list.begin(), list.end(),
                     [](const Marker& a, const Marker& b) { return a.word.length > b.word.length; });
    return list;
}

// The tables in matching form, built once.
struct Tables {
    QList<Marker> otp;
    QList<Marker> adsStrong;
    QList<Marker> adsWeak;
    QList<std::pair<Kind, QList<Marker>>> kinds;
    QList<Marker> currencies;
    QList<Marker> skipBefore;
    QList<Marker> cardMarkers;
    QList<Marker> leadOrder;
    QList<Marker> merchantStop;
    QList<std::pair<QString, QList<Marker>>> banks;
};

const Tables& tables()
{
    namespace rules = FinanceNotification::Rules;
    static const Tables built = [] {
        Tables t;
        t.otp = markers(rules::otp());
        t.adsStrong = markers(rules::adsStrong());
        t.adsWeak = markers(rules::adsWeak());
        for (const auto& [kind, words] : rules::kinds())
            t.kinds.append({kind, markers(words)});
        QList<Marker> currencies;
        for (const auto& [code, words] : rules::currencies()) {
            for (const QString& word : words)
                currencies.append(marker(word, code));
        }
        t.currencies = longestFirst(currencies);
        t.skipBefore = markers(rules::skipBefore());
        t.cardMarkers = markers(rules::cardMarkers());
        t.leadOrder = longestFirst(markers(rules::merchantLead()));
        t.merchantStop = markers(rules::merchantStop());
        for (const auto& [id, names] : rules::banks())
            t.banks.append({id, markers(names)});
        return t;
    }();
    return built;
}

// The word test: the first occurrence, or for a whole word the first with
// no letter on either side.
bool hasWord(const GraphemeText& text, const Marker& word)
{
    // A rejected whole word does not end the search: in "treatment, ATM" the first "atm" has
    // letters around it and the second one counts.
    for (qsizetype at = text.lowerFind(word.word); at >= 0; at = text.lowerFind(word.word, at + 1)) {
        if (!word.whole)
            return true;
        const qsizetype after = at + word.word.length;
        if ((at == 0 || !text.isLetter(at - 1)) && (after >= text.size() || !text.isLetter(after)))
            return true;
    }
    return false;
}

bool anyWord(const GraphemeText& text, const QList<Marker>& words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](const Marker& word) { return hasWord(text, word); });
}

bool oneOf(QChar c, QStringView set)
{
    return set.contains(c);
}

// One number found in the text. The range from start to end covers digits, separators and fraction
// but not the sign; whole has the group separators removed.
struct Number {
    qsizetype start = 0;
    qsizetype end = 0;
    QString whole;
    QString fraction;
    QChar sign;  // null without one
    bool time = false;
};

struct MoneyToken {
    Number number;
    QString currency;
    // Where the search for the merchant begins: after the currency when it follows the number,
    // else right after the number. inRange also takes it as the end of the token.
    qsizetype merchantStart = 0;
};

qsizetype digitRunEnd(const GraphemeText& text, qsizetype from)
{
    while (from < text.size() && text.isDigit(from))
        ++from;
    return from;
}

// Three-digit groups after the first run: "1 500", "12.345.678".
qsizetype groups(const GraphemeText& text, qsizetype j, qsizetype firstRun, QString& whole)
{
    while (j < text.size()) {
        const QChar s = text.unit(j);
        // A space joins groups only after a first run of up to three digits, so "1234 500" stays
        // two numbers while "1 500" becomes 1500.
        if (!oneOf(s, u" ,.'") || (s == u' ' && firstRun > 3))
            break;
        if (j + 3 >= text.size() || !text.isDigit(j + 1) || !text.isDigit(j + 2) || !text.isDigit(j + 3))
            break;
        if (j + 4 < text.size() && text.isDigit(j + 4))
            break;
        whole += text.slice(j + 1, j + 4);
        j += 4;
    }
    return j;
}

QList<Number> numbers(const GraphemeText& text)
{
    QList<Number> found;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.isDigit(i)) {
            ++i;
            continue;
        }
        // Masked cards, codes glued to words and the minutes of a time.
        if (i > 0 && (text.isLetter(i - 1) || text.isDigit(i - 1) || oneOf(text.unit(i - 1), u"*\u2022\u00B7\u2026:"))) {
            // Skips the whole run, so that its tail cannot start a number. Of "14:30" the 14 is
            // kept as a time and the 30 ends here.
            i = digitRunEnd(text, i);
            continue;
        }
        Number number;
        number.start = i;
        const qsizetype runEnd = digitRunEnd(text, i);
        number.whole = text.slice(i, runEnd);
        const qsizetype j = groups(text, runEnd, runEnd - i, number.whole);
        number.end = j;
        if (j + 1 < text.size() && oneOf(text.unit(j), u",.") && text.isDigit(j + 1)) {
            const qsizetype c = digitRunEnd(text, j + 1);
            // One or two digits make a fraction; exactly three were already taken as a group. "1
            // 500,50" gives whole "1500" and fraction "50".
            if (c - (j + 1) <= 2) {
                number.fraction = text.slice(j + 1, c);
                number.end = c;
            }
        }
        if (i > 0 && oneOf(text.unit(i - 1), u"+-"))
            number.sign = text.unit(i - 1);
        number.time = number.end < text.size() && text.unit(number.end) == u':';
        found.append(number);
        i = number.end;
    }
    return found;
}

// Looks for the currency after the number first and before it only when that fails. A number with
// neither is not money and gives null.
std::optional<MoneyToken> moneyToken(const GraphemeText& text, const Number& number)
{
    if (number.time)
        return std::nullopt;
    const auto& currencies = tables().currencies;
    qsizetype p = number.end;
    while (p < text.size() && text.unit(p) == u' ')
        ++p;
    for (const Marker& marker : currencies) {
        if (!text.lowerMatches(p, marker.word))
            continue;
        const qsizetype after = p + marker.word.length;
        // A word ending in a letter must stop there, so "100 trying" is not read as TRY. After "$"
        // or "руб." the next character does not matter.
        if (marker.lastIsLetter && after < text.size() && text.isLetter(after))
            continue;
        return MoneyToken{number, marker.code, after};
    }
    // Steps over the sign, if there is one. In "USD +500" the number starts at 5, so q is 3, and
    // the space moves it to 2, the end of the word.
    qsizetype q = number.start - (number.sign.isNull() ? 1 : 2);
    while (q >= 0 && text.unit(q) == u' ')
        --q;
    if (q < 0)
        return std::nullopt;
    for (const Marker& marker : currencies) {
        if (!text.lowerMatchesEndingAt(q, marker.word))
            continue;
        const qsizetype before = q - marker.word.length;
        if (marker.firstIsLetter && before >= 0 && text.isLetter(before))
            continue;
        return MoneyToken{number, marker.code, number.end};
    }
    return std::nullopt;
}

// The digits are joined with a point, whichever mark was written, and the decimals follow the
// asset, or are 2 without a known code. An amount that Money refuses gives null and not an
// exception, so the rest of the payment survives.
std::optional<QString> minorText(const Number& number, const std::optional<QString>& code)
{
    const qint64 decimals = code && Money::isAssetCode(*code) ? Money::decimals(*code) : 2;
    QString decimal = number.whole;
    if (!number.fraction.isEmpty())
        decimal += u'.' + number.fraction;
    try {
        return Money::minorText(Money::parseAmount(decimal, decimals));
    } catch (const Money::Failure&) {
        return std::nullopt;
    }
}

bool stopWordAt(const GraphemeText& text, qsizetype k)
{
    if (k > 0 && text.isLetter(k - 1))
        return false;
    const auto& stops = tables().merchantStop;
    return std::any_of(stops.cbegin(), stops.cend(), [&](const Marker& stop) { return text.lowerMatches(k, stop.word); });
}

qsizetype merchantEnd(const GraphemeText& text, qsizetype d)
{
    for (qsizetype k = d; k < text.size(); ++k) {
        const QChar c = text.unit(k);
        if (oneOf(c, u",;\n"))
            return k;
        // A dot ends the name only before a space, a line break or the end of the text, which
        // keeps the inner dot of "St.Cafe".
        if (c == u'.' && (k == text.size() - 1 || oneOf(text.unit(k + 1), u" \n")))
            return k;
        if (c == u'|' && k > d && text.unit(k - 1) == u' ')
            return k;
        if (stopWordAt(text, k))
            return k;
    }
    return text.size();
}

constexpr qsizetype merchantLimit = 60;

// Skips punctuation after the token, drops one leading preposition, cuts at merchantEnd and trims.
// For "Покупка 500 ₽ в Кофейня. Баланс 900 ₽" it passes "в ", stops at the dot and gives
// "Кофейня".
std::optional<QString> merchantText(const GraphemeText& text, qsizetype merchantStart)
{
    qsizetype b = merchantStart;
    while (b < text.size() && oneOf(text.unit(b), u" ,.:;\u2014-"))
        ++b;
    qsizetype d = b;
    for (const Marker& lead : tables().leadOrder) {
        const qsizetype after = b + lead.word.length;
        // The space is required so that "Atlas" does not lose its "at".
        if (text.lowerMatches(b, lead.word) && after < text.size() && text.unit(after) == u' ') {
            d = after + 1;
            break;
        }
    }
    if (d >= text.size())
        return std::nullopt;
    qsizetype from = d;
    qsizetype to = merchantEnd(text, d);
    const QStringView trimmed = u" .,:;-|";
    while (from < to && oneOf(text.unit(from), trimmed))
        ++from;
    while (to > from && oneOf(text.unit(to - 1), trimmed))
        --to;
    // A name over the limit is dropped whole, not shortened.
    if (to == from || to - from > merchantLimit)
        return std::nullopt;
    bool letter = false;
    for (qsizetype k = from; k < to && !letter; ++k)
        letter = text.isLetter(k);
    return letter ? std::optional(text.slice(from, to)) : std::nullopt;
}

bool inRange(qsizetype i, const QList<MoneyToken>& tokens)
{
    return std::any_of(tokens.cbegin(), tokens.cend(), [&](const MoneyToken& token) {
        return i >= token.number.start && i < token.merchantStart;
    });
}

// Finds the first run of exactly four digits, outside the money tokens, that a card word or a mask
// sign before it ties to a card. "Visa 1234" and "*1234" both give "1234"; a bare "1234" gives
// nothing.
std::optional<QString> markedCard(const GraphemeText& text, const QList<MoneyToken>& tokens)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.isDigit(i)) {
            ++i;
            continue;
        }
        const qsizetype end = digitRunEnd(text, i);
        if (end - i == 4 && !inRange(i, tokens)) {
            qsizetype p = i - 1;
            bool masked = false;
            while (p >= 0 && oneOf(text.unit(p), u" *\u2022\u00B7\u2026.-")) {
                // Spaces, dots and dashes are stepped over, but only the mask signs vouch for a
                // card without a card word.
                masked = masked || oneOf(text.unit(p), u"*\u2022\u00B7\u2026");
                --p;
            }
            for (const Marker& word : tables().cardMarkers) {
                if (p < 0 || !text.lowerMatchesEndingAt(p, word.word))
                    continue;
                const qsizetype before = p - word.word.length;
                if (before >= 0 && text.isLetter(before))
                    continue;
                return text.slice(i, end);
            }
            if (masked)
                return text.slice(i, end);
        }
        i = end;
    }
    return std::nullopt;
}

std::optional<QString> bankIn(const GraphemeText& text)
{
    for (const auto& [id, names] : tables().banks) {
        if (anyWord(text, names))
            return id;
    }
    return std::nullopt;
}

// The application name goes first, because the text may also name the bank of the other party.
std::optional<QString> bankFor(const std::optional<QString>& application, const GraphemeText& text)
{
    if (application) {
        if (std::optional<QString> found = bankIn(GraphemeText::normalized(*application)))
            return found;
    }
    return bankIn(text);
}

bool balanceWordBefore(const GraphemeText& text, const MoneyToken& token)
{
    const qsizetype start = token.number.start;
    for (const Marker& word : tables().skipBefore) {
        // The word may start anywhere in the 24 characters before the number but must end before
        // it. In "Баланс: 900 ₽" the number starts at 8 and the word has 6 characters, so p runs
        // from 0 to 2 and matches at 0.
        for (qsizetype p = std::max<qsizetype>(0, start - 24); p <= start - word.word.length; ++p) {
            if ((p == 0 || !text.isLetter(p - 1)) && text.lowerMatches(p, word.word))
                return true;
        }
    }
    return false;
}

std::optional<Kind> kindWord(const GraphemeText& text)
{
    for (const auto& [kind, words] : tables().kinds) {
        if (anyWord(text, words))
            return kind;
    }
    return std::nullopt;
}

}  // namespace finance_notification

namespace FinanceNotification {

namespace reader = finance_notification;

Result parse(const QString& raw, const std::optional<QString>& application)
{
    const GraphemeText text = GraphemeText::normalized(raw);
    const reader::Tables& tables = reader::tables();
    // Comes before the amounts are read, since a message with a code can name a sum too.
    if (reader::anyWord(text, tables.otp))
        return Ignore::otp;
    if (reader::anyWord(text, tables.adsStrong))
        return Ignore::ads;
    QList<reader::MoneyToken> tokens;
    for (const reader::Number& number : reader::numbers(text)) {
        if (std::optional<reader::MoneyToken> token = reader::moneyToken(text, number))
            tokens.append(*token);
    }
    // Points into tokens, so that list must not change from here on.
    const reader::MoneyToken* paid = nullptr;
    for (const reader::MoneyToken& token : tokens) {
        if (!reader::balanceWordBefore(text, token)) {
            paid = &token;
            break;
        }
    }
    std::optional<Kind> kind = reader::kindWord(text);
    // Without a kind word the sign decides: "+500 ₽" is an income, "-500 ₽" a purchase. An
    // unsigned amount alone is not enough.
    if (!kind && paid && !paid->number.sign.isNull())
        kind = paid->number.sign == u'+' ? Kind::income : Kind::purchase;
    // Weak ad words count only here, so a purchase that mentions a discount stays a purchase.
    if (!kind)
        return reader::anyWord(text, tables.adsWeak) ? Ignore::ads : Ignore::other;
    Payment payment;
    payment.kind = *kind;
    if (paid) {
        // Amount and currency are set together or not at all; the merchant does not depend on
        // them.
        payment.amount = reader::minorText(paid->number, paid->currency);
        if (payment.amount)
            payment.currency = paid->currency;
        payment.merchant = reader::merchantText(text, paid->merchantStart);
    }
    payment.last4 = reader::markedCard(text, tokens);
    payment.bank = reader::bankFor(application, text);
    return payment;
}

WalletAmount walletAmount(const QString& raw, const std::optional<QString>& currency)
{
    const GraphemeText text = GraphemeText::normalized(raw);
    WalletAmount result;
    if (currency) {
        const QString code = GraphemeText::spacesTrimmed(*currency).toUpper();
        if (Money::isAssetCode(code))
            result.currency = code;
    }
    const QList<reader::Number> found = reader::numbers(text);
    const auto first = std::find_if(found.cbegin(), found.cend(), [](const reader::Number& n) { return !n.time; });
    if (first == found.cend())
        return result;
    // Must come before minorText, which takes its decimals from the currency that won.
    if (const std::optional<reader::MoneyToken> token = reader::moneyToken(text, *first))
        result.currency = token->currency;
    result.amount = reader::minorText(*first, result.currency);
    return result;
}

std::optional<QString> bank(const std::optional<QString>& name)
{
    return name ? reader::bankIn(GraphemeText::normalized(*name)) : std::nullopt;
}

// Works on the text as given and goes on to its end, so that a later match replaces an earlier
// one. "1111 2222" gives "2222"; "12345" gives null, since a longer run is not cut.
std::optional<QString> cardDigits(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    std::optional<QString> last;
    qsizetype i = 0;
    while (i < text->size()) {
        if (text->at(i) < u'0' || text->at(i) > u'9') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text->size() && text->at(end) >= u'0' && text->at(end) <= u'9')
            ++end;
        if (end - i == 4)
            last = text->mid(i, 4);
        i = end;
    }
    return last;
}

}  // namespace FinanceNotification
