#include "DozudOru/root/intents/PaymentVerbAmount.h"

#include "ZazorKit/finance/FinanceNotification.h"
#include "ZazorKit/finance/Money.h"
#include "ZazorKit/text/ControlCharacters.h"
#include "l10n/generated/CommandLine.h"

#include <QtCore/QLocale>
#include <QtCore/QSet>

#include <algorithm>

namespace payment_verb_amount {

// The currency codes of every country the locale data knows, and the
// assets of the finance screen's own tables.
const QSet<QString>& currencies()
{
    static const QSet<QString> codes = [] {
        QSet<QString> known;
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& locale : locales)
            known.insert(locale.currencySymbol(QLocale::CurrencyIsoCode));
        for (const QMap<QString, qint64>* table : {&Money::fiatDecimals(), &Money::cryptoDecimals()})
            for (auto it = table->cbegin(); it != table->cend(); ++it)
                known.insert(it.key());
        for (auto it = Money::symbols().cbegin(); it != Money::symbols().cend(); ++it)
            known.insert(it.key());
        known.remove(QString());
        return known;
    }();
    return codes;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The figure of the text: from its first digit to its last.
QStringView figure(const QString& text)
{
    const auto first = std::find_if(text.cbegin(), text.cend(), isDigit);
    const auto last = std::find_if(text.crbegin(), text.crend(), isDigit);
    if (first == text.cend())
        return {};
    return QStringView(text).mid(first - text.cbegin(), (text.crend() - last) - (first - text.cbegin()));
}

// Whether `head` is whole thousands written with `mark` between its groups:
// a first group of one to three digits that does not begin with 0, then
// groups of three.
bool groupedBy(QStringView head, QChar mark)
{
    const QList<QStringView> groups = head.split(mark);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView group = groups[i];
        if (!std::all_of(group.cbegin(), group.cend(), isDigit))
            return false;
        if (i == 0 ? (group.isEmpty() || group.size() > 3 || group.front() == u'0') : group.size() != 3)
            return false;
    }
    return true;
}

}  // namespace payment_verb_amount

namespace PaymentVerbAmount {

bool isKnownCurrency(const QString& code)
{
    return payment_verb_amount::currencies().contains(code);
}

QString complaint(const QString& text, const std::optional<QString>& currency)
{
    using namespace payment_verb_amount;
    namespace C = L10n::CommandLine;
    const QString echoed = ControlCharacters::echoed(text);
    std::optional<QString> code;
    if (currency) {
        const QString typed = currency->trimmed().toUpper();
        if (!isKnownCurrency(typed))
            return C::currencyUnknown(ControlCharacters::echoed(*currency));
        code = typed;
    }
    // A currency sign or word in the text wins over the typed code.
    if (const std::optional<QString> written = FinanceNotification::walletAmount(text, code).currency)
        code = written;
    const qint64 decimals = code ? Money::decimals(*code) : 2;
    const QStringView digits = figure(text);
    const qsizetype mark = std::max(digits.lastIndexOf(u'.'), digits.lastIndexOf(u','));
    qsizetype wholeEnd = digits.size();
    if (mark >= 0) {
        const QStringView tail = digits.mid(mark + 1);
        const bool thousands = tail.size() == 3 && groupedBy(digits.left(mark), digits[mark]);
        if (!thousands) {
            if (tail.size() > decimals)
                return C::amountDecimals({echoed, decimals});
            // Three decimals of a currency that has them: the reading takes
            // at most two, and would take these as thousands.
            if (tail.size() > 2)
                return C::amountInvalid(echoed);
            wholeEnd = mark;
        }
    }
    const QStringView whole = digits.left(wholeEnd);
    if (std::count_if(whole.cbegin(), whole.cend(), isDigit) > maxWholeDigits)
        return C::amountTooLarge(echoed);
    return {};
}

}  // namespace PaymentVerbAmount
