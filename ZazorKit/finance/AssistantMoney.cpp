#include "ZazorKit/finance/AssistantMoney.h"

#include "ZazorKit/assistant/AssistantApply.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace AssistantMoney {

std::optional<int> decimals(const QString& asset)
{
    // ISO 4217 minor units of the currencies the service records, and the
    // crypto assets it lists.
    static const QHash<QString, int> table{
        {QStringLiteral("KZT"), 2}, {QStringLiteral("RUB"), 2}, {QStringLiteral("USD"), 2},
        {QStringLiteral("EUR"), 2}, {QStringLiteral("GBP"), 2}, {QStringLiteral("CNY"), 2},
        {QStringLiteral("UZS"), 2}, {QStringLiteral("KGS"), 2}, {QStringLiteral("TRY"), 2},
        {QStringLiteral("AED"), 2}, {QStringLiteral("GEL"), 2}, {QStringLiteral("AMD"), 2},
        {QStringLiteral("BYN"), 2}, {QStringLiteral("CHF"), 2}, {QStringLiteral("JPY"), 0},
        {QStringLiteral("KRW"), 0}, {QStringLiteral("USDT"), 2}, {QStringLiteral("BTC"), 8},
        {QStringLiteral("ETH"), 8}};
    const auto found = table.constFind(asset.trimmed().toUpper());
    if (found == table.cend())
        return std::nullopt;
    return *found;
}

std::optional<QString> minorDigits(const QString& text, int decimals)
{
    QString normal;
    for (const QChar c : text) {
        if (c.isSpace() || c == u'\'' || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        normal.append(c == u',' ? QChar(u'.') : c);
    }
    static const QRegularExpression number(QStringLiteral("^([0-9]+)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = number.match(normal);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1);
    QString fraction = match.captured(2);
    if (fraction.size() > decimals)
        return std::nullopt;
    fraction = fraction.leftJustified(decimals, u'0');
    QString digits = whole + fraction;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

QString format(const QString& minorDigits, const QString& asset, const QLocale& locale, bool withSign)
{
    QString digits = minorDigits.trimmed();
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits.remove(0, 1);
    bool ok = false;
    const qlonglong units = digits.toLongLong(&ok);
    const std::optional<int> places = decimals(asset);
    if (!ok || !places)
        return minorDigits + u' ' + asset;
    qlonglong scale = 1;
    for (int i = 0; i < *places; ++i)
        scale *= 10;
    QString text = locale.toString(units / scale);
    if (*places > 0) {
        const QString fraction = QString::number(units % scale).rightJustified(*places, u'0');
        text += locale.decimalPoint() + fraction;
    }
    if (withSign && units != 0)
        text.prepend(negative ? u'-' : u'+');
    return text + u' ' + asset.trimmed().toUpper();
}

Components::Schemas::AiMoney merged(const Components::Schemas::AiMoney& money, const QString& typed)
{
    if (money.amount)
        return money;
    Components::Schemas::AiMoney result = money;
    const QString text = typed.trimmed();
    const std::optional<int> places = decimals(money.asset);
    if (text.isEmpty() || !places)
        return result;
    const std::optional<QString> digits = minorDigits(text, *places);
    if (digits && *digits != u"0")
        result.amount = *digits;
    return result;
}

std::optional<QDateTime> occurrence(const std::optional<QString>& text)
{
    return AssistantApply::readDate(text);
}

QStringList notes(const QList<Outcome>& outcomes, const QString& recorded, const QString& noAccount,
                  const QString& failed)
{
    QStringList texts;
    if (outcomes.contains(Outcome::recorded))
        texts.append(recorded);
    if (outcomes.contains(Outcome::noAccount))
        texts.append(noAccount);
    if (outcomes.contains(Outcome::failed))
        texts.append(failed);
    return texts;
}

}  // namespace AssistantMoney
