/*
 * Checks how a payment notification becomes a finance record: which account takes it, whether it
 * needs review, which key identifies it, and how two records of one payment are paired. Helpers
 * build accounts and events around one fixed date, and described() flattens a decision into a line
 * of text that a table can compare. The keys decide() produces in the first test have the form
 * that key() parses and match() compares in the third. The last test takes the settings through
 * JSON and back.
 */
#include "ZazorKit/finance/FinanceAutoRecord.h"

#include "api/client/JsonDecodingError.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace finance_auto_record_tests {

using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceSource;
using FinanceAutoRecord::Config;
using FinanceAutoRecord::Decision;
using FinanceAutoRecord::Event;
using FinanceNotification::Kind;

Config::Account account(const char* id, const char* name, QList<QString> cards, QList<QString> assets = {"KZT"},
                        std::optional<QString> institution = std::nullopt,
                        std::optional<QString> autoSource = std::nullopt, bool archived = false)
{
    // The braces follow the field order of Config::Account, which differs from the parameter order
    // above: the institution comes before the assets and cards. Assets and cards have the same
    // type here, so swapping them would still compile and quietly turn currencies into card
    // digits.
    return {QString::fromLatin1(id), QString::fromUtf8(name), institution, assets, cards, archived, autoSource};
}

// A window is 600 seconds long: 1800000123 / 600 gives 3000000 with 123 seconds left over. The
// expected keys below contain that number, so moving this date means changing them as well.
const QDateTime at = QDateTime::fromSecsSinceEpoch(1800000123, Qt::UTC);  // window 3000000

// Merchant and date are fixed, so a case spells out just what decides the account and the amount.
// Tests that need another merchant change the payment after the event is built.
Event event(Kind kind, std::optional<QString> amount, std::optional<QString> currency, std::optional<QString> last4,
            std::optional<QString> card = std::nullopt, std::optional<QString> bank = std::nullopt,
            FinanceSource source = FinanceSource::bankPush)
{
    FinanceNotification::Payment payment{kind, amount, currency, QStringLiteral("Magnum"), last4, bank};
    return {source, payment, card, at};
}

// A decision as one line: "record <account> <asset> <amount> <kind> review|sure <key>", or the refusal.
QString described(const Decision& decision)
{
    if (decision.kind == Decision::Kind::noAccounts)
        return QStringLiteral("noAccounts");
    if (decision.kind == Decision::Kind::otherSource)
        return QStringLiteral("otherSource");
    // The two refusals have returned by now, so this relies on any other decision carrying a
    // record; an empty one must not reach the dereference.
    const FinanceAutoRecord::Record& r = *decision.record;
    return QStringList{r.accountId, r.asset, r.amount, Components::Schemas::toRaw(r.kind),
                       r.needsReview ? QStringLiteral("review") : QStringLiteral("sure"),
                       r.sourceKey.value_or(QStringLiteral("(no key)"))}
        .join(u' ');
}

TEST(FinanceAutoRecordTest, Decide)
{
    // The accounts are built to collide or to stand apart. The twins share the digits 7777, so
    // those digits cannot settle on one of them; "Wallet only" accepts a single source; "C" has a
    // name too short to match by and is also the default that guesses fall back to.
    const Config config{"KZT", QStringLiteral("cash"),
                        {account("old", "Old", {"1111"}, {"KZT"}, {}, {}, true),
                         account("gold", "Kaspi Gold", {"4242"}, {"KZT", "USD"}, QStringLiteral("kz-kaspi")),
                         account("twin1", "Twin", {"7777"}), account("twin2", "Twin card", {"7777"}),
                         account("w", "Wallet only", {"5555"}, {"KZT"}, QStringLiteral("kz-freedom"),
                                 QStringLiteral("wallet")),
                         account("cash", "C", {}, {"KZT"})}};
    struct Case {
        const char* name;
        Event event;
        QString reads;
    };
    // In the expected lines the last part of the key is the account id when the account was found
    // for certain, and "-" when it was guessed. A guess also asks for review. Income asks for
    // review even with a certain account, as the refund and the bank income show. In the last case
    // the record holds 0 KZT because the account has no EUR, while the key keeps the notified EUR
    // and 700, so the payment can still be recognised.
    const QList<Case> cases{
        {"a purchase by card in a held currency is sure", event(Kind::purchase, "150000", "KZT", "4242"),
         "gold KZT 150000 expense sure auto:expense:KZT:150000:3000000:4242:gold"},
        {"a refund by card is an income to review", event(Kind::refund, "150000", "KZT", "4242"),
         "gold KZT 150000 income review auto:income:KZT:150000:3000000:4242:gold"},
        {"the card digits come from the card's text", event(Kind::purchase, "5", "KZT", {}, "Visa •• 4242"),
         "gold KZT 5 expense sure auto:expense:KZT:5:3000000:4242:gold"},
        {"two accounts list the digits: a guess by the default", event(Kind::purchase, "5", "KZT", "7777"),
         "cash KZT 5 expense review auto:expense:KZT:5:3000000:7777:-"},
        {"unknown digits, the card names one account: a guess", event(Kind::purchase, "5", "KZT", "9999", "KASPI GOLD"),
         "gold KZT 5 expense review auto:expense:KZT:5:3000000:9999:-"},
        {"a one-letter name never matches", event(Kind::purchase, "5", "KZT", {}, "c"),
         "cash KZT 5 expense review auto:expense:KZT:5:3000000:-:-"},
        {"by bank without digits is sure", event(Kind::income, "5", "KZT", {}, {}, "kz-kaspi"),
         "gold KZT 5 income review auto:income:KZT:5:3000000:-:gold"},
        {"a sure account of another source refuses", event(Kind::purchase, "5", "KZT", {}, {}, "kz-freedom"),
         "otherSource"},
        {"by card digits too", event(Kind::purchase, "5", "KZT", "5555"), "otherSource"},
        {"the account's own source passes",
         event(Kind::purchase, "5", "KZT", "5555", {}, {}, FinanceSource::wallet),
         "w KZT 5 expense sure auto:expense:KZT:5:3000000:5555:w"},
        {"a guess is not held to the source", event(Kind::purchase, "5", "KZT", "9999", "wallet only"),
         "w KZT 5 expense review auto:expense:KZT:5:3000000:9999:-"},
        {"no amount: 0, review, no key", event(Kind::purchase, {}, {}, "4242"), "gold KZT 0 expense review (no key)"},
        {"no currency: the base asset when held", event(Kind::purchase, "700", {}, "4242"),
         "gold KZT 700 expense sure auto:expense:KZT:700:3000000:4242:gold"},
        {"a currency the account does not hold", event(Kind::withdrawal, "700", "EUR", {}, {}, {}),
         "cash KZT 0 expense review auto:expense:EUR:700:3000000:-:-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(FinanceAutoRecord::decide(c.event, config)), c.reads) << c.name;

    // With every account archived there is nothing left to guess from, so the decision is a
    // refusal and not a record on the default account.
    Config archived = config;
    for (auto& a : archived.accounts)
        a.archived = true;
    EXPECT_EQ(FinanceAutoRecord::decide(event(Kind::purchase, "5", "KZT", {}), archived).kind,
              Decision::Kind::noAccounts);
}

TEST(FinanceAutoRecordTest, ForeignCurrenciesAndNotes)
{
    const Config config{"KZT", std::nullopt, {account("a", "Card", {"4242"}, {"KZT"})}};
    // The card is certain but the account holds just KZT, and no rate is applied: the amount
    // becomes 0, the record goes to review, and the 2599 USD are kept beside it as the original.
    const FinanceAutoRecord::Record expense = *FinanceAutoRecord::decide(event(Kind::purchase, "2599", "USD", "4242"),
                                                                         config).record;
    EXPECT_EQ(expense.amount, "0");
    EXPECT_TRUE(expense.needsReview);
    EXPECT_EQ(expense.original, (FinanceOperationDraft::Original{"USD", "2599"}));
    EXPECT_EQ(expense.note, "Magnum");
    EXPECT_EQ(expense.sourceKey, "auto:expense:USD:2599:3000000:4242:a");

    const FinanceAutoRecord::Record income = *FinanceAutoRecord::decide(event(Kind::income, "12345", "EUR", "4242"),
                                                                        config).record;
    // Income has no original amount, so the foreign sum goes into the note instead. Amounts are
    // counted in minor units: 12345 EUR reads as 123.45, while 5 JPY below stays 5 because the yen
    // has no smaller unit.
    EXPECT_EQ(income.original, std::nullopt);
    EXPECT_EQ(income.note, QStringLiteral("Magnum \u00B7 +123.45 EUR"));
    Event noMerchant = event(Kind::income, "5", "JPY", "4242");
    // Without a merchant the note is the sum alone, with no leading separator.
    noMerchant.payment.merchant.reset();
    EXPECT_EQ(FinanceAutoRecord::decide(noMerchant, config).record->note, "+5 JPY");

    Event longMerchant = event(Kind::purchase, "5", "KZT", "4242");
    // The note is cut to 500 characters as a reader sees them, not to 500 UTF-16 units. The 499
    // letters and the accented e make 500 characters but 501 units, so the accent survives and the
    // two z are dropped.
    longMerchant.payment.merchant = QString(499, u'x') + QStringLiteral("e\u0301zz");
    EXPECT_EQ(FinanceAutoRecord::decide(longMerchant, config).record->note, QString(499, u'x') + "e\u0301");

    // An account without assets records in the base asset.
    const Config bare{"RUB", std::nullopt, {account("b", "Bare", {}, {})}};
    EXPECT_EQ(FinanceAutoRecord::decide(event(Kind::purchase, "5", {}, {}), bare).record->asset, "RUB");
    EXPECT_EQ(FinanceAutoRecord::decide(event(Kind::purchase, "5", "USD", {}), bare).record->asset, "RUB");

    // An expense fills the "from" side and leaves "to" empty. The date comes from the argument,
    // since the record is turned into a draft separately from the event.
    const FinanceOperationDraft draft = expense.draft(at);
    EXPECT_EQ(draft.status, Components::Schemas::FinanceOperationStatus::actual);
    EXPECT_EQ(draft.from, (FinanceLeg{"a", "KZT", "0"}));
    EXPECT_EQ(draft.original, expense.original);
    EXPECT_EQ(draft.at, at);
    EXPECT_TRUE(draft.objectIds.isEmpty());
    EXPECT_FALSE(draft.categoryId || draft.to || draft.itemId);
    // The record starts out sure, since card and currency both fit, so the flag seen here comes
    // from reviewed() and not from decide().
    EXPECT_TRUE(FinanceAutoRecord::decide(event(Kind::purchase, "5", "KZT", "4242"), config).record->reviewed().needsReview);
}

TEST(FinanceAutoRecordTest, KeysCardsAndMatching)
{
    // One second before 1970 belongs to window -1. Division that rounds toward zero would put it
    // in window 0, together with the first ten minutes after 1970. Absent digits are written as
    // "-".
    EXPECT_EQ(FinanceAutoRecord::sourceKey(FinanceOperationKind::transfer, "KZT", "5",
                                           QDateTime::fromSecsSinceEpoch(-1, Qt::UTC), std::nullopt, "acc"),
              "auto:transfer:KZT:5:-1:-:acc");
    // The short form with five parts is readable too; digits and account are then unknown.
    EXPECT_EQ(FinanceAutoRecord::key(QStringLiteral("auto:expense:KZT:500:123")),
              (FinanceAutoRecord::Key{"expense", "KZT", "500", 123, std::nullopt, std::nullopt}));
    // An empty account part reads as unknown, and a negative window is valid.
    EXPECT_EQ(FinanceAutoRecord::key(QStringLiteral("auto:income:USD:7:-4:1234:")),
              (FinanceAutoRecord::Key{"income", "USD", "7", -4, QStringLiteral("1234"), std::nullopt}));
    // Parsing is strict. A transfer is refused here although sourceKey() can write one, and so are
    // a fraction, a plus sign, a space before the window, an empty asset and a foreign prefix.
    for (const char* bad : {"auto:expense:KZT:500:1:x", "auto:transfer:KZT:5:1", "auto:expense:KZT:5.0:1",
                            "auto:expense:KZT:5:soon", "auto:expense::5:1", "vovuvado:expense:KZT:5:1",
                            "auto:expense:KZT:+5:1", "auto:expense:KZT:5: 1"})
        EXPECT_EQ(FinanceAutoRecord::key(QString::fromLatin1(bad)), std::nullopt) << bad;
    EXPECT_EQ(FinanceAutoRecord::key(std::nullopt), std::nullopt);

    // Commas, semicolons and spaces separate the groups. The repeated 1234 is dropped and the
    // first occurrence keeps its place.
    EXPECT_EQ(FinanceAutoRecord::cards("1234, 5678;1234 9012"), (QStringList{"1234", "5678", "9012"}));
    // Empty input is a valid list without cards, which differs from the refusal below:
    // std::nullopt means the text could not be understood.
    EXPECT_EQ(FinanceAutoRecord::cards(""), QStringList{});
    EXPECT_EQ(FinanceAutoRecord::cards(" ,;"), QStringList{});
    // The last text has nine different groups, which is over the limit; the eight groups below
    // pass and shrink to seven because 1111 is repeated.
    for (const char* bad : {"12345", "1234-5678", "1234\n5678", "card 1234", "1111 2222 3333 4444 5555 6666 7777 8888 9999"})
        EXPECT_EQ(FinanceAutoRecord::cards(QString::fromLatin1(bad)), std::nullopt) << bad;
    EXPECT_EQ(FinanceAutoRecord::cards("1111 2222 3333 4444 5555 6666 7777 1111")->size(), 7);

    using FinanceAutoRecord::Match;
    using FinanceAutoRecord::Side;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1800000590, Qt::UTC);  // the end of window 3000000
    const Side wallet{"wallet", t, QStringLiteral("auto:expense:KZT:500:3000000:4242:a")};
    struct Case {
        Side other;
        Match match;
    };
    // A pair may be one payment when the sources differ, kind, asset and amount agree, and the
    // dates are at most 600 seconds apart. The row with 601 seconds has the same window number as
    // the first row and still fails, so the dates decide and not the windows alone. Digits or
    // accounts that are missing on one side do not count against a match; different ones do. An
    // empty source may match, the same source may not.
    const QList<Case> cases{
        // Adjacent windows still match when the dates are close.
        {{"bank_push", t.addSecs(600), "auto:expense:KZT:500:3000001:-:-"}, Match::maybe},
        {{"bank_push", t.addSecs(-600), "auto:expense:KZT:500:2999999:4242"}, Match::different},  // six parts
        {{"bank_push", t.addSecs(-600), "auto:expense:KZT:500:2999999"}, Match::maybe},
        {{"bank_push", t.addSecs(601), "auto:expense:KZT:500:3000001:-:-"}, Match::different},
        {{"wallet", t, "auto:expense:KZT:500:3000000:-:-"}, Match::different},
        {{"", t, "auto:expense:KZT:500:3000000:-:-"}, Match::maybe},
        {{"bank_push", t, "auto:expense:KZT:501:3000000:-:-"}, Match::different},
        {{"bank_push", t, "auto:income:KZT:500:3000000:-:-"}, Match::different},
        {{"bank_push", t, "auto:expense:KZT:500:3000000:9999:-"}, Match::different},
        {{"bank_push", t, "auto:expense:KZT:500:3000000:4242:b"}, Match::different},
        {{"bank_push", t, std::nullopt}, Match::different},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinanceAutoRecord::match(wallet, c.other), c.match) << qPrintable(c.other.sourceKey.value_or("-"));

    // The first entry comes from the wallet as well and is passed over. The other two are both
    // possible and both 600 seconds away, so the earlier one in the list wins: index 1, counted in
    // this list.
    const QList<Side> among{cases[4].other, cases[0].other, cases[2].other};
    EXPECT_EQ(FinanceAutoRecord::resolve(wallet, among), (FinanceAutoRecord::Resolution{FinanceAutoRecord::Resolution::Kind::review, 1}));
    EXPECT_EQ(FinanceAutoRecord::resolve(wallet, {}).kind, FinanceAutoRecord::Resolution::Kind::separate);
    EXPECT_EQ(FinanceAutoRecord::matchFromRaw("maybe"), Match::maybe);
    EXPECT_EQ(FinanceAutoRecord::toRaw(Match::different), "different");

    // An entry without a source gives an empty source string, which match() treats as possibly
    // different from any other. The date is taken from the draft.
    FinanceOutbox::Entry entry;
    entry.draft.at = t;
    entry.sourceKey = QStringLiteral("k");
    EXPECT_EQ(FinanceAutoRecord::side(entry), (Side{"", t, QStringLiteral("k")}));
    entry.source = FinanceSource::bankPush;
    EXPECT_EQ(FinanceAutoRecord::side(entry).source, "bank_push");
}

TEST(FinanceAutoRecordTest, ConfigJson)
{
    const Config config{"KZT", std::nullopt,
                        {account("a", "Card", {"4242"}, {"KZT"}, QStringLiteral("kz-kaspi"), QStringLiteral("wallet"))}};
    const QJsonObject json = config.toJson().toObject();
    // An absent default account is left out of the JSON and not written as null.
    EXPECT_FALSE(json.contains("defaultAccountId"));
    EXPECT_EQ(Config::fromJson(json), config);
    // Unknown fields such as "extra" are ignored and a missing institution is allowed, so settings
    // with additional fields still load.
    const QJsonObject plain = QJsonDocument::fromJson(R"({"baseAsset":"RUB","accounts":[{"id":"x","name":"X",
        "assets":[],"cards":[],"archived":false,"extra":true}]})").object();
    EXPECT_EQ(Config::fromJson(plain).accounts.first().institutionId, std::nullopt);
    // The texts lack the base asset, the accounts, and the "archived" flag, and the last one has a
    // number among the assets. Required fields throw and get no default.
    for (const char* bad : {R"({"accounts":[]})", R"({"baseAsset":"RUB"})",
                            R"({"baseAsset":"RUB","accounts":[{"id":"x","name":"X","assets":[],"cards":[]}]})",
                            R"({"baseAsset":"RUB","accounts":[{"id":"x","name":"X","assets":[1],"cards":[],"archived":false}]})"})
        EXPECT_THROW(Config::fromJson(QJsonDocument::fromJson(bad).object()), JsonDecodingError) << bad;
}

}  // namespace finance_auto_record_tests
