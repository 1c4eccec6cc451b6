/*
 * Picks the account for a reported payment, builds its record, and compares source keys to find a
 * payment reported through two channels. decide drops archived accounts, lets choose pick one and
 * build fill the record, then adds a key from sourceKey. Later, key parses such texts back for
 * match, and resolve runs match over the queued sides. Nothing is kept between calls.
 */
#include "ZazorKit/finance/FinanceAutoRecord.h"

#include "ZazorKit/finance/FinanceNotification.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "ZazorKit/finance/Money.h"

#include <QtCore/QSet>

#include <algorithm>

namespace finance_auto_record {

using Components::Schemas::FinanceOperationKind;
using FinanceAutoRecord::Config;
using FinanceNotification::Kind;

constexpr qsizetype noteLimit = 500;
constexpr qsizetype maxCards = 8;

// How an account was chosen: by card digits (sure), by name or bank (sure
// without card digits, a guess when digits matched nothing), or by default.
struct Choice {
    // Points into the caller's Config, so it holds only while that account list stays alive and
    // unchanged.
    const Config::Account* account = nullptr;
    // Decides whether the account's autoSource applies and whether its id goes into the source
    // key.
    bool sure = false;
    // Needed for a record to skip review; a match by name or bank is reviewed even when sure.
    bool byCard = false;
};

// Gives the account only when exactly one passes the test. A second match gives null, so an
// ambiguous rule is passed over and the next one is tried instead of taking the first hit.
template <class Test>
const Config::Account* single(const QList<const Config::Account*>& candidates, Test&& test)
{
    const Config::Account* found = nullptr;
    for (const Config::Account* account : candidates) {
        if (!test(*account))
            continue;
        if (found)
            return nullptr;
        found = account;
    }
    return found;
}

// Candidates must not be empty, because the last fallback takes the first one; decide returns
// before calling this when there are none.
Choice choose(const FinanceAutoRecord::Event& event, const Config& config,
              const QList<const Config::Account*>& candidates, const std::optional<QString>& digits)
{
    if (digits) {
        if (const auto* account = single(candidates, [&](const auto& a) { return a.cards.contains(*digits); }))
            return {account, true, true};
    }
    // Digits held by two accounts fail the rule above just as unknown digits do, so everything
    // chosen from here on is then a guess.
    const bool sure = !digits;
    const QString card = event.card ? GraphemeText::lowerCase(*event.card) : QString();
    if (!card.isEmpty()) {
        const auto* account = single(candidates, [&](const auto& a) {
            // Very short names are left out because a name like "A" would be found inside almost
            // any card text, and an empty one inside all of them.
            return GraphemeText::plain(a.name).size() >= 2 && card.contains(GraphemeText::lowerCase(a.name));
        });
        if (account)
            return {account, sure, false};
    }
    if (event.payment.bank) {
        if (const auto* account =
                single(candidates, [&](const auto& a) { return a.institutionId == event.payment.bank; }))
            return {account, sure, false};
    }
    if (config.defaultAccountId) {
        // The default is looked up among the candidates, so an archived default account is not
        // used and the first active one takes the payment.
        const auto found = std::find_if(candidates.cbegin(), candidates.cend(),
                                        [&](const auto* a) { return a->id == *config.defaultAccountId; });
        if (found != candidates.cend())
            return {*found, false, false};
    }
    return {candidates.first(), false, false};
}

// "+123.45 EUR": the amount of a foreign income, for its note.
QString incomeText(const QString& amount, const QString& currency)
{
    // A currency that is not a known asset code is shown with two decimals, so 12345 minor units
    // read as 123.45.
    const qint64 decimals = Money::isAssetCode(currency) ? Money::decimals(currency) : 2;
    return u'+' + Money::formatAmount(Money::minor(amount).value_or(0), decimals) + u' ' + currency;
}

FinanceAutoRecord::Record build(const FinanceAutoRecord::Event& event, const Config& config, const Choice& choice)
{
    const FinanceNotification::Payment& payment = event.payment;
    const Config::Account& account = *choice.account;
    FinanceAutoRecord::Record record;
    record.accountId = account.id;
    // Only income and refund bring money in; every other payment kind is booked as an expense.
    record.kind = payment.kind == Kind::income || payment.kind == Kind::refund ? FinanceOperationKind::income
                                                                               : FinanceOperationKind::expense;
    record.amount = payment.amount.value_or(QStringLiteral("0"));
    // Review is skipped only for a purchase with a known amount on an account found by card
    // digits. The unheld-currency branch below can still turn it on.
    record.needsReview = !(choice.byCard && payment.kind == Kind::purchase) || !payment.amount;
    std::optional<QString> note = payment.merchant;
    const QString fallbackAsset = account.assets.isEmpty() ? config.baseAsset : account.assets.first();
    if (!payment.currency) {
        // Without a currency the amount is taken as base asset if the account holds it. With base
        // EUR, an account of USD and EUR gets EUR, one of USD alone gets USD.
        record.asset = account.assets.contains(config.baseAsset) ? config.baseAsset : fallbackAsset;
    } else if (account.assets.contains(*payment.currency)) {
        record.asset = *payment.currency;
    } else {
        // No conversion is done, so the foreign number must not appear as the account's own. A 500
        // USD purchase on a EUR-only account becomes "0" EUR, with USD and 500 kept in original,
        // and goes to review.
        record.asset = fallbackAsset;
        record.amount = QStringLiteral("0");
        record.needsReview = true;
        if (payment.amount && record.kind == FinanceOperationKind::expense) {
            record.original = FinanceOperationDraft::Original{*payment.currency, *payment.amount};
        } else if (payment.amount) {
            // original is filled for expenses only, so a foreign income keeps its amount in the
            // note, after the merchant if there is one.
            QStringList pieces;
            if (payment.merchant)
                pieces.append(*payment.merchant);
            pieces.append(incomeText(*payment.amount, *payment.currency));
            note = pieces.join(QStringLiteral(" \u00B7 "));
        }
    }
    if (note)
        record.note = GraphemeText::firstCharacters(*note, noteLimit);
    return record;
}

bool asciiDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Checks the characters before converting, so surrounding spaces are refused, which toLongLong
// alone would accept. A lone sign or a number beyond 64 bits gives none.
std::optional<qint64> integer(QStringView text)
{
    const bool signed_ = !text.isEmpty() && (text.front() == u'+' || text.front() == u'-');
    if (!asciiDigits(signed_ ? text.mid(1) : text))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// "-" is what sourceKey writes for a missing card or account, so it reads back as none.
std::optional<QString> part(QStringView text)
{
    return text.isEmpty() || text == u"-" ? std::nullopt : std::optional(text.toString());
}

qint64 window(const QDateTime& at)
{
    const qint64 seconds = at.toSecsSinceEpoch();
    const qint64 size = FinanceNotification::Rules::windowSeconds;
    // Rounds down on both sides of 1970. With 600-second windows, 1199 gives 1 and 1200 gives 2,
    // while -1 and -600 give -1; plain division would put -1 in window 0 together with 1.
    return seconds >= 0 ? seconds / size : -((-seconds + size - 1) / size);
}

}  // namespace finance_auto_record

namespace FinanceAutoRecord {

namespace rules = finance_auto_record;

Record Record::reviewed() const
{
    Record copy = *this;
    copy.needsReview = true;
    return copy;
}

// The source key and the review flag are not part of the draft, so a caller queuing it must pass
// them separately.
FinanceOperationDraft Record::draft(const QDateTime& at) const
{
    FinanceOperationDraft draft;
    draft.kind = kind;
    draft.status = Components::Schemas::FinanceOperationStatus::actual;
    draft.at = at;
    // An income also sits in `from`; the kind tells the direction.
    draft.from = FinanceLeg{accountId, asset, amount};
    draft.note = note;
    draft.original = original;
    return draft;
}

Decision decide(const Event& event, const Config& config)
{
    QList<const Config::Account*> candidates;
    for (const Config::Account& account : config.accounts) {
        if (!account.archived)
            candidates.append(&account);
    }
    if (candidates.isEmpty())
        return {Decision::Kind::noAccounts, std::nullopt};
    // The payment's own last four digits win; the card text is searched only without them.
    const std::optional<QString> digits =
        event.payment.last4 ? event.payment.last4 : FinanceNotification::cardDigits(event.card);
    const rules::Choice choice = rules::choose(event, config, candidates, digits);
    // Only a sure choice can refuse the event. A guessed account may be the wrong one, so its
    // source rule is not applied and the record goes to review.
    if (choice.sure && choice.account->autoSource && *choice.account->autoSource != toRaw(event.source))
        return {Decision::Kind::otherSource, std::nullopt};
    Record record = rules::build(event, config, choice);
    // Without an amount there is no key, and match then treats the record as different from
    // everything.
    if (event.payment.amount) {
        // Uses the payment's own currency and amount, since the record's amount is "0" for an
        // unheld currency and would make unrelated payments look alike. A guessed account is left
        // out, so it cannot contradict the other channel's account.
        record.sourceKey = sourceKey(record.kind, event.payment.currency.value_or(record.asset), *event.payment.amount,
                                     event.at, digits, choice.sure ? std::optional(choice.account->id) : std::nullopt);
    }
    return {Decision::Kind::record, record};
}

QString sourceKey(Components::Schemas::FinanceOperationKind kind, const QString& currency, const QString& amount,
                  const QDateTime& at, const std::optional<QString>& card, const std::optional<QString>& account)
{
    // An expense of 1250 EUR at second 1200 on card 1234 with a guessed account gives
    // "auto:expense:EUR:1250:2:1234:-". No part may contain a colon, because key splits on it.
    const QStringList parts{QStringLiteral("auto"),
                            Components::Schemas::toRaw(kind),
                            currency,
                            amount,
                            QString::number(rules::window(at)),
                            card.value_or(QStringLiteral("-")),
                            account.value_or(QStringLiteral("-"))};
    return parts.join(u':');
}

std::optional<QStringList> cards(const QString& from)
{
    QStringList tokens;
    qsizetype i = 0;
    while (i < from.size()) {
        const QChar c = from[i];
        if (c >= u'0' && c <= u'9') {
            qsizetype end = i;
            while (end < from.size() && from[end] >= u'0' && from[end] <= u'9')
                ++end;
            tokens.append(from.mid(i, end - i));
            i = end;
            continue;
        }
        if (c != u',' && c != u' ' && c != u';')
            return std::nullopt;
        ++i;
    }
    // Counted before repeats are dropped, so nine copies of one number are refused. Empty text
    // passes and gives an empty list, not none.
    if (tokens.size() > rules::maxCards)
        return std::nullopt;
    QStringList result;
    for (const QString& token : tokens) {
        // A run is never split: "12345678" is one token of eight digits and refuses the whole
        // input.
        if (token.size() != 4)
            return std::nullopt;
        if (!result.contains(token))
            result.append(token);
    }
    return result;
}

std::optional<Key> key(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QList<QStringView> parts = QStringView(*text).split(u':');
    // Five parts are a key without card and account, which then stay empty; six are refused.
    if (parts.size() != 5 && parts.size() != 7)
        return std::nullopt;
    if (parts[0] != u"auto" || (parts[1] != u"expense" && parts[1] != u"income") || parts[2].isEmpty()
        || !rules::asciiDigits(parts[3]))
        return std::nullopt;
    const std::optional<qint64> window = rules::integer(parts[4]);
    if (!window)
        return std::nullopt;
    Key result{parts[1].toString(), parts[2].toString(), parts[3].toString(), *window, std::nullopt, std::nullopt};
    if (parts.size() == 7) {
        result.card = rules::part(parts[5]);
        result.account = rules::part(parts[6]);
    }
    return result;
}

Side side(const FinanceOutbox::Entry& entry)
{
    return {entry.source ? Components::Schemas::toRaw(*entry.source) : QString(), entry.draft.at, entry.sourceKey};
}

Match match(const Side& a, const Side& b)
{
    const std::optional<Key> first = key(a.sourceKey);
    const std::optional<Key> second = key(b.sourceKey);
    if (!first || !second)
        return Match::different;
    const bool same = first->kind == second->kind && first->currency == second->currency
                      && first->amount == second->amount;
    // Compares the real times, not the windows in the keys: seconds 1199 and 1200 lie in windows 1
    // and 2 though one second apart. Exactly 600 seconds still counts as close.
    const bool close = std::abs(a.at.msecsTo(b.at)) <= FinanceNotification::Rules::windowSeconds * 1000;
    // A card or account missing on either side contradicts nothing; only two different known
    // values do.
    const bool agree = (!first->card || !second->card || first->card == second->card)
                       && (!first->account || !second->account || first->account == second->account);
    // Equal payments from one source stay separate, since a person can pay the same sum twice
    // within minutes.
    return same && close && a.source != b.source && agree ? Match::maybe : Match::different;
}

Resolution resolve(const Side& side, const QList<Side>& among)
{
    for (qsizetype i = 0; i < among.size(); ++i) {
        if (match(among[i], side) == Match::maybe)
            return {Resolution::Kind::review, i};
    }
    return {Resolution::Kind::separate, -1};
}

}  // namespace FinanceAutoRecord
