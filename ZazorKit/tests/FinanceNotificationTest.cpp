/*
 * Checks how bank notification texts are read into payments or ignored, and the pieces that work
 * rests on: character handling, typed wallet amounts, bank and card lookup, and the JSON form of a
 * payment. Most parsing cases sit in a table whose expected result is one line of text, made by a
 * helper from the parser's variant result. Amounts are expected as text in minor units, so 1
 * 500,50 ₽ reads as 150050. The remaining tests pin down limits the table does not show, such as
 * merchant length counted in user-perceived characters.
 */
#include "ZazorKit/finance/FinanceNotification.h"
#include "ZazorKit/finance/GraphemeText.h"

#include "api/client/JsonDecodingError.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace finance_notification_tests {

using FinanceNotification::Ignore;
using FinanceNotification::Kind;
using FinanceNotification::Payment;

// A result as one line: "ignored otp", or "purchase 150050 RUB «Пятёрочка» *1234 ru-sber"
// with "-" for each absent field.
QString described(const FinanceNotification::Result& result)
{
    // Ask for the ignore reason first: std::get below throws if the result does not hold a
    // payment.
    if (const Ignore* reason = std::get_if<Ignore>(&result))
        return QStringLiteral("ignored ") + FinanceNotification::toRaw(*reason);
    const Payment& p = std::get<Payment>(result);
    // Replaces just an absent field. One that is present but empty would show as nothing, so the
    // two stay distinguishable in a failed comparison.
    auto part = [](const std::optional<QString>& field) { return field.value_or(QStringLiteral("-")); };
    return FinanceNotification::toRaw(p.kind) + u' ' + part(p.amount) + u' ' + part(p.currency) + QStringLiteral(" «")
           + part(p.merchant) + QStringLiteral("» *") + part(p.last4) + u' ' + part(p.bank);
}

// Bank texts in the three languages, each with what it reads as.
TEST(FinanceNotificationTest, BankTexts)
{
    struct Case {
        QString text;
        // The name of the sending application, if known. It can supply the bank, as "СберБанк
        // Онлайн" gives ru-sber; without it a name in the text can do so, as "Т-Банк:" gives
        // ru-tbank.
        std::optional<QString> application;
        // The expected line in the format that described() produces.
        QString reads;
    };
    // The rows fix several priorities. A kind word is enough without an amount, but an amount with
    // neither kind word nor sign is ignored. Refund words beat purchase words, and "от" turns a
    // transfer into income. Separators are judged by the digits after them: "1.500" is 1500 whole
    // units and gives 150000, while "1,5" is one and a half and gives 150. In "12:30 500 ₽" the
    // time must not join the amount, so it reads 50000.
    const QList<Case> cases{
        // One-time codes go first, before advertising ("код:" is inside «промокод:»).
        {"Ваш код: 4821. Никому не сообщайте", {}, "ignored otp"},
        {"Промокод: SALE", {}, "ignored otp"},
        {"Your verification code is 123456", {}, "ignored otp"},
        {"Растау коды: 5521. Ешкімге айтпаңыз", {}, "ignored otp"},
        {"OTP 4521 for your login", {}, "ignored otp"},
        {"Предодобрен кредит 500 000 ₽", {}, "ignored ads"},
        {"Оформите карту и получите 500 ₽", {}, "ignored ads"},
        {"Сізге 1 000 000 ₸ несие мақұлданды", {}, "ignored ads"},
        {"Скидки до 50% в магазинах", {}, "ignored ads"},
        {"Баланс: 1 000 ₽", {}, "ignored other"},
        {"", {}, "ignored other"},
        {"$25.99 at Amazon", {}, "ignored other"},
        {"Покупка 1 500,50 ₽ в Пятёрочка. Баланс 10 000 ₽", {}, "purchase 150050 RUB «Пятёрочка» *- -"},
        {"Зачисление зарплаты", {}, "income - - «-» *- -"},
        {"+500 ₽ от Кафе Лето.", {}, "income 50000 RUB «Кафе Лето» *- -"},
        {"\u2212250 ₽", {}, "purchase 25000 RUB «-» *- -"},
        {"Отмена покупки 500 ₽", {}, "refund 50000 RUB «-» *- -"},
        {"Перевод от друга 1 000 ₽", {}, "income 100000 RUB «-» *- -"},
        {"Перевод 1 000 ₽", {}, "transfer 100000 RUB «-» *- -"},
        {"Возврат. Оплата 500 ₽", {}, "refund 50000 RUB «-» *- -"},
        {"Purchase $25.99 at Amazon", {}, "purchase 2599 USD «Amazon» *- -"},
        {"Оплата 100 рублей", {}, "purchase - - «-» *- -"},
        {"Оплата 100 руб.", {}, "purchase 10000 RUB «-» *- -"},
        {"Оплата 100 р.", {}, "purchase 10000 RUB «-» *- -"},
        {"Покупка 1.500 ₽", {}, "purchase 150000 RUB «-» *- -"},
        {"Покупка 1,5 ₽", {}, "purchase 150 RUB «-» *- -"},
        {"Списание 12:30 500 ₽", {}, "purchase 50000 RUB «-» *- -"},
        {"Карта *1234. Покупка 300 ₽ OZON", {}, "purchase 30000 RUB «OZON» *1234 -"},
        {"Оплата 1234 ₽, карта 5678", {}, "purchase 123400 RUB «-» *5678 -"},
        // «batman» holds "atm" only inside a word.
        {"batman 500 $", {}, "ignored other"},
        {"ATM cash 5 000 KZT", {}, "withdrawal 500000 KZT «-» *- -"},
        {"Покупка 2 500 ₸, Magnum. Карта •• 4242", QStringLiteral("СберБанк Онлайн"),
         "purchase 250000 KZT «Magnum» *4242 ru-sber"},
        {"Т-Банк: Покупка 990 ₽ в Лавка | Баланс 5 000 ₽", {}, "purchase 99000 RUB «Лавка» *- ru-tbank"},
        {"Kaspi Gold: сатып алу 4 500 ₸ SMALL", {}, "purchase 450000 KZT «SMALL» *- kz-kaspi"},
        {"Шотқа 15 000 теңге түсті", {}, "income 1500000 KZT «түсті» *- -"},
        {"Төлем 3 200 тг Magnum Cash&Carry, қалдық 10 000 тг", {}, "purchase 320000 KZT «Magnum Cash&Carry» *- -"},
        {"Card ending in 9911 was used for 12,40 EUR at Lidl.", {}, "purchase 1240 EUR «Lidl» *9911 -"},
        {"Received 150 TL from Ayşe", QStringLiteral("Ziraat Mobil"), "income 15000 TRY «Ayşe» *- tr-ziraat"},
        {"MBANK: Покупка 700 сом в Globus", {}, "purchase 70000 KGS «Globus» *- kg-mbank"},
        // A balance word just before the first amount passes it over for the next one.
        {"Остаток 9 000 ₽. Списание 300 ₽ Такси", {}, "purchase 30000 RUB «Такси» *- -"},
        // A merchant keeps its letters and "ё" as written; the stop word ends it.
        {"ПОКУПКА 450 ₽ ЁЛКИ-ПАЛКИ карта *7788", {}, "purchase 45000 RUB «ЁЛКИ-ПАЛКИ» *7788 -"},
        // White space and line breaks are one space or one line; the merchant
        // ends at the line's end.
        {"  Покупка\u00A0\u00A01\u202F200 ₽  в   Кофейня\r\n\r\n  Баланс 5 000 ₽", {}, "purchase 120000 RUB «Кофейня» *- -"},
        {"Покупка 1 200 ₽\r\nКофейня", {}, "purchase 120000 RUB «-» *- -"},
        // Too many fraction digits for the currency: no amount, no currency.
        {"Оплата 5 000,5 ¥", {}, "purchase - - «-» *- -"},
        {"Оплата 10,50 USD", {}, "purchase 1050 USD «-» *- -"},
    };
    // The source text is added to the failure message, since the expected line alone does not tell
    // which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(described(FinanceNotification::parse(c.text, c.application)), c.reads) << qPrintable(c.text);
}

// std::get also asserts that each text was read as a payment; an ignored one would throw and fail
// the test.
TEST(FinanceNotificationTest, MerchantLimits)
{
    const QString sixty(60, u'a');
    EXPECT_EQ(std::get<Payment>(FinanceNotification::parse("Оплата 5 ₽ " + sixty)).merchant, sixty);
    // At 61 characters the merchant is dropped altogether, not cut to 60.
    EXPECT_EQ(std::get<Payment>(FinanceNotification::parse("Оплата 5 ₽ " + sixty + u'a')).merchant, std::nullopt);
    // Digits and punctuation without a letter do not make a merchant.
    EXPECT_EQ(std::get<Payment>(FinanceNotification::parse("Оплата 5 ₽ 12-34 // 56")).merchant, std::nullopt);
    // Sixty user-perceived characters, though each is two code points.
    QString marked;
    for (int i = 0; i < 60; ++i)
        marked += QStringLiteral("e\u0301");
    // The input holds 120 UTF-16 units and QString::size() counts units, so 60 shows two things:
    // the limit counted characters, and each pair came back as one composed letter.
    EXPECT_EQ(std::get<Payment>(FinanceNotification::parse("Оплата 5 ₽ " + marked)).merchant->size(), 60);
}

TEST(FinanceNotificationTest, UnicodeCharacters)
{
    // A letter with a combining mark is one character; its decomposed and
    // composed forms are the same character.
    const GraphemeText decomposed = GraphemeText::normalized(QStringLiteral("Cafe\u0301  12"));
    // C, a, f, é, one space, 1 and 2 make seven: the two spaces became one and the accent did not
    // count separately.
    EXPECT_EQ(decomposed.size(), 7);
    // Normalizing returns the composed letter even though the input was decomposed.
    EXPECT_EQ(decomposed.at(3), QStringLiteral("\u00E9"));
    EXPECT_TRUE(decomposed.lowerMatches(0, GraphemeText::word(QStringLiteral("caf\u00E9"))));
    // A flag and a family emoji are one character each.
    const GraphemeText emoji = GraphemeText::plain(QStringLiteral("\U0001F1F0\U0001F1FF\U0001F468\u200D\U0001F469 1"));
    // Two regional indicators form the flag, and two people with a joiner form the family; with
    // the space and the digit that makes 4.
    EXPECT_EQ(emoji.size(), 4);
    // Full lower-case mapping: "İ" lowers to "i̇"; Kazakh and "Ё" letters.
    const GraphemeText upper = GraphemeText::plain(QStringLiteral("İҚЁ"));
    // The last letter of the word is a plain Cyrillic "е", so matching treats Ё in the text as Е.
    // This concerns matching alone: merchants keep their ё.
    EXPECT_TRUE(upper.lowerMatches(0, GraphemeText::word(QStringLiteral("i\u0307\u049B\u0435"))));
    // Index 1 is still Қ, although İ before it lowers to two code points. Positions count
    // characters of the text, not of its lowered form.
    EXPECT_TRUE(upper.isLetter(1));
    // The Kazakh stop word and a kind word found in upper case.
    EXPECT_EQ(described(FinanceNotification::parse("ТӨЛЕМ 500 ₸ АЗС Helios, ҚАЛДЫҚ 100 ₸")),
              "purchase 50000 KZT «АЗС Helios» *- -");
}

TEST(FinanceNotificationTest, TypedAmountsBanksAndCards)
{
    using FinanceNotification::WalletAmount;
    // A typed amount, the currency chosen beside it, and the expected amount and currency.
    struct Case {
        QString text;
        std::optional<QString> currency;
        WalletAmount result;
    };
    // A currency sign in the text beats the chosen currency, so "1500 ₸" with USD gives KZT. The
    // chosen code is trimmed and upper-cased first. If the digits do not fit the currency, as
    // 100,50 does not fit JPY, just the amount is lost, whereas parse drops both. With no usable
    // currency two fraction digits are assumed, so "7" gives 700.
    const QList<Case> cases{
        {"1 500,50", " usd ", {"150050", "USD"}},
        {"1500 ₸", "USD", {"150000", "KZT"}},
        {"12:30", std::nullopt, {std::nullopt, std::nullopt}},
        {"100,50", "JPY", {std::nullopt, "JPY"}},
        {"7", "not a code", {"700", std::nullopt}},
        {"$ 3", "\tEUR\u00A0", {"300", "USD"}},
        {"", "EUR", {std::nullopt, "EUR"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinanceNotification::walletAmount(c.text, c.currency), c.result) << qPrintable(c.text);

    EXPECT_EQ(FinanceNotification::bank(QStringLiteral("СберБанк Онлайн")), "ru-sber");
    EXPECT_EQ(FinanceNotification::bank(QStringLiteral("Яндекс Пэй")), "ru-yandex");
    // An unknown name gives no bank rather than a default one.
    EXPECT_EQ(FinanceNotification::bank(QStringLiteral("Notes")), std::nullopt);
    EXPECT_EQ(FinanceNotification::bank(std::nullopt), std::nullopt);

    // With several groups of four digits the last one is taken.
    EXPECT_EQ(FinanceNotification::cardDigits(QStringLiteral("**** 1234 и 5678")), "5678");
    // Five digits in a row are not a card number; no four of them may be picked out.
    EXPECT_EQ(FinanceNotification::cardDigits(QStringLiteral("12345")), std::nullopt);
    // These are the Arabic-Indic digits for 1234; just ASCII digits count.
    EXPECT_EQ(FinanceNotification::cardDigits(QStringLiteral("\u0661\u0662\u0663\u0664")), std::nullopt);
    EXPECT_EQ(FinanceNotification::cardDigits(std::nullopt), std::nullopt);
}

TEST(FinanceNotificationTest, PaymentJson)
{
    // The fields after the kind are amount, currency, merchant, last four digits and bank.
    const Payment bare{Kind::refund, {}, {}, {}, {}, {}};
    // Absent fields are left out of the object instead of being written as null.
    EXPECT_EQ(bare.toJson().toObject(), QJsonObject({{"kind", "refund"}}));
    EXPECT_EQ(Payment::fromJson(bare.toJson()), bare);
    const Payment full{Kind::purchase, "150050", "RUB", "Пятёрочка", "1234", "ru-sber"};
    EXPECT_EQ(Payment::fromJson(full.toJson()), full);
    // Reading is more lenient than writing: null counts as absent and an unknown key is ignored.
    EXPECT_EQ(Payment::fromJson(QJsonDocument::fromJson(R"({"kind":"income","amount":null,"extra":1})").object()),
              (Payment{Kind::income, {}, {}, {}, {}, {}}));
    // No kind, an unknown kind, an amount given as a number instead of text, and a value that is
    // not an object must each throw.
    for (const char* bad : {R"({})", R"({"kind":"gift"})", R"({"kind":"income","amount":5})", R"([])"}) {
        // The array needs its own branch: object() on an array document returns an empty object,
        // and the last case would then just repeat the first.
        EXPECT_THROW(Payment::fromJson(QJsonDocument::fromJson(bad).isArray()
                                           ? QJsonValue(QJsonDocument::fromJson(bad).array())
                                           : QJsonValue(QJsonDocument::fromJson(bad).object())),
                     JsonDecodingError)
            << bad;
    }
    EXPECT_EQ(FinanceNotification::kindFromRaw("withdrawal"), Kind::withdrawal);
    // Looking up an unknown raw name gives an empty result; it is fromJson that turns an unknown
    // kind into an exception.
    EXPECT_EQ(FinanceNotification::ignoreFromRaw("spam"), std::nullopt);
}

}  // namespace finance_notification_tests
