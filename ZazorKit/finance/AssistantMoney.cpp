/*
 * Turns the money the assistant proposes into amounts, accounts and moments that can be shown or
 * recorded, leaving the number and asset rules to `Money`. The functions here share no state and
 * make no server calls; amount text that cannot be read gives an empty result or leaves the money
 * without an amount.
 */
#include "ZazorKit/finance/AssistantMoney.h"

#include "api/client/ZazorClient.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "ZazorKit/finance/Money.h"

namespace AssistantMoney {

qint64 wholeSeconds(const QDateTime& date)
{
    const qint64 ms = date.toMSecsSinceEpoch();
    // Integer division cuts towards zero, so times before 1970 are rounded down by hand: -1 ms
    // gives -(1000 / 1000) = -1, and -1001 ms gives -(2000 / 1000) = -2.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

QString toRaw(Outcome outcome)
{
    // The leading `::` matters: without it the call would find this same function and recurse
    // without end.
    return ::toRaw(outcome);
}

std::optional<Outcome> outcomeFromRaw(const QString& raw)
{
    return ::fromRaw<Outcome>(raw);
}

std::optional<int> decimals(const QString& asset)
{
    const QString code = asset.trimmed().toUpper();
    if (!Money::isAssetCode(code))
        return std::nullopt;
    return static_cast<int>(Money::decimals(code));
}

std::optional<QString> minorDigits(const QString& text, int decimals)
{
    try {
        return Money::minorText(Money::parseAmount(text, decimals));
    } catch (const Money::Failure&) {
        // Only `Money::Failure` becomes "none"; any other exception passes through to the caller.
        return std::nullopt;
    }
}

QString format(const QString& minorDigits, const QString& asset, const QLocale& locale, bool withSign)
{
    const QString code = asset.trimmed().toUpper();
    const std::optional<Money::Amount> amount = Money::minor(minorDigits.trimmed());
    // Digits that cannot be read as an amount go to `Money::format` as text, and so do signed
    // ones, since no magnitude needs working out for them.
    if (!amount || withSign)
        return Money::format(minorDigits.trimmed(), code, locale, withSign);
    // Without a sign the magnitude shows; the most negative amount stays as it is.
    return Money::format(*amount < 0 && *amount != Money::minAmount ? -*amount : *amount, code, locale);
}

std::optional<AccountChoice> account(const QString& asset, const QList<Components::Schemas::FinanceAccount>& in)
{
    // Two separate passes, so an exact code in a later account wins over a mere symbol match in an
    // earlier one. Unlike `decimals`, the code is compared as given, without trimming or changing
    // case.
    for (const auto& candidate : in) {
        if (candidate.archived)
            continue;
        for (const auto& held : candidate.assets) {
            if (held.code == asset)
                return AccountChoice{candidate, asset};
        }
    }
    if (!Money::isAssetCode(asset))
        return std::nullopt;
    const QString symbol = Money::assetInfo(asset).symbol;
    for (const auto& candidate : in) {
        if (candidate.archived)
            continue;
        for (const auto& held : candidate.assets) {
            // The held code is checked before its symbol is looked up, so an unknown code in an
            // account is passed over.
            if (Money::isAssetCode(held.code) && Money::assetInfo(held.code).symbol == symbol)
                return AccountChoice{candidate, held.code};
        }
    }
    return std::nullopt;
}

Components::Schemas::AiMoney merged(const Components::Schemas::AiMoney& money, const QString& typed)
{
    if (money.amount)
        return money;
    Components::Schemas::AiMoney result = money;
    const QString text = GraphemeText::spacesTrimmed(typed);
    if (text.isEmpty() || !Money::isAssetCode(money.asset))
        return result;
    try {
        const Money::Amount amount = Money::parseAmount(text, Money::decimals(money.asset));
        // Zero or less leaves the amount empty, which `recordDraft` and `recordFact` answer with
        // `noAmount`.
        if (amount > 0)
            result.amount = Money::minorText(amount);
    } catch (const Money::Failure&) {
    }
    return result;
}

std::optional<QDateTime> occurrence(const std::optional<QString>& text)
{
    // Strict on purpose: the occurrence enters the operation's source key, so
    // a text without seconds or zone names no moment to tie it to.
    if (!text || text->isEmpty())
        return std::nullopt;
    return ZazorClient::decodeInternetDate(*text);
}

bool sameOccurrence(const Components::Schemas::FinanceOperation& operation, const std::optional<QDateTime>& occurrence)
{
    if (!occurrence || !operation.itemOccurrence)
        return !occurrence && !operation.itemOccurrence;
    // The source key rounds the same way, so 12:00:00.100 and 12:00:00.900 count as one occurrence
    // in both places.
    return wholeSeconds(*operation.itemOccurrence) == wholeSeconds(*occurrence);
}

QStringList notes(const QList<Outcome>& outcomes, const QString& recorded, const QString& noAccount,
                  const QString& failed)
{
    // The order of the texts is fixed here, whatever the order of the outcomes, and a repeated
    // outcome adds its text once.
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
