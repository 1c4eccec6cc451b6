/*
 * Holds the word tables that the notification reader matches against, in Russian, Kazakh and
 * English. Each function builds its table on the first call and returns a reference that stays
 * valid until the program ends. The search words are in lower case, the form in which the text is
 * compared. In the tables of kinds and banks the order of the rows is a priority, so moving a row
 * changes results.
 */
#include "ZazorKit/finance/FinanceNotificationRules.h"

namespace FinanceNotification::Rules {

// Words that count only with no letter on either side, as "atm" would otherwise be found in
// "treatment". The lookup compares the exact spelling, so an entry here works only if a table
// searched with hasWord holds the same text.
const QSet<QString>& wholeWords()
{
    static const QSet<QString> words{QStringLiteral("atm"), QStringLiteral("sent"), QStringLiteral("paid"),
                                     QStringLiteral("otp")};
    return words;
}

// One hit makes parse return otp, whatever else the text says. Apart from "otp" itself the entries
// also match inside longer words, so a short addition here could hide real payments.
const QStringList& otp()
{
    static const QStringList words{
        QStringLiteral("никому не сообщайте"), QStringLiteral("никому не говорите"), QStringLiteral("не сообщайте"),
        QStringLiteral("код подтверждения"),   QStringLiteral("код для"),            QStringLiteral("ваш код"),
        QStringLiteral("код:"),                QStringLiteral("одноразовый"),        QStringLiteral("пароль"),
        QStringLiteral("do not share"),        QStringLiteral("never share"),        QStringLiteral("verification code"),
        QStringLiteral("confirmation code"),   QStringLiteral("your code"),          QStringLiteral("one-time"),
        QStringLiteral("otp"),                 QStringLiteral("3-d secure"),         QStringLiteral("ешкімге"),
        QStringLiteral("растау коды"),         QStringLiteral("кодыңыз"),            QStringLiteral("кодты")};
    return words;
}

// These win over the payment words: a text with one of them is an ad even if it names a sum and a
// purchase. A word that a bank also uses when reporting a payment belongs in the weak list.
// "одобрен" also matches its longer forms, such as "одобрена".
const QStringList& adsStrong()
{
    static const QStringList words{
        QStringLiteral("предодобрен"),  QStringLiteral("одобрен"),       QStringLiteral("оформите"),
        QStringLiteral("успейте"),      QStringLiteral("промокод"),      QStringLiteral("розыгрыш"),
        QStringLiteral("только до"),    QStringLiteral("pre-approved"),  QStringLiteral("special offer"),
        QStringLiteral("limited time"), QStringLiteral("ұтыс"),          QStringLiteral("рәсімдеңіз"),
        QStringLiteral("мақұлданды")};
    return words;
}

// Asked only when neither a kind word nor a signed amount was found: "Покупка 500 ₽, скидка 10%"
// remains a purchase. Stems such as "скидк" and "предложени" stand for all their endings.
const QStringList& adsWeak()
{
    static const QStringList words{QStringLiteral("акция"),      QStringLiteral("акции"),    QStringLiteral("скидк"),
                                   QStringLiteral("кешбэк до"),  QStringLiteral("предложени"), QStringLiteral("offer"),
                                   QStringLiteral("discount"),   QStringLiteral("жеңілдік"), QStringLiteral("ұсыныс")};
    return words;
}

// The first row with a hit gives the kind, so the narrower phrases must stay above the general
// ones. "Перевод от" contains "перевод" and is an income only because that row precedes transfer;
// "payment received" is an income for the same reason, and "отмена покупки" a refund.
const QList<std::pair<Kind, QStringList>>& kinds()
{
    static const QList<std::pair<Kind, QStringList>> rows{
        {Kind::refund,
         {QStringLiteral("возврат"), QStringLiteral("отмена покупки"), QStringLiteral("отмена операции"),
          QStringLiteral("refund"), QStringLiteral("reversal"), QStringLiteral("қайтару"),
          QStringLiteral("қайтарылды")}},
        {Kind::withdrawal,
         {QStringLiteral("снятие"), QStringLiteral("выдача наличных"), QStringLiteral("наличные в банкомате"),
          QStringLiteral("cash withdrawal"), QStringLiteral("atm"), QStringLiteral("қолма-қол"),
          QStringLiteral("банкоматтан")}},
        {Kind::income,
         {QStringLiteral("зачисление"), QStringLiteral("зачислен"), QStringLiteral("поступление"),
          QStringLiteral("пополнение"), QStringLiteral("перевод от"), QStringLiteral("входящий перевод"),
          QStringLiteral("вам перевели"), QStringLiteral("получен перевод"), QStringLiteral("credited"),
          QStringLiteral("received"), QStringLiteral("incoming"), QStringLiteral("deposit"), QStringLiteral("түсті"),
          QStringLiteral("толықтыру"), QStringLiteral("есептелді")}},
        {Kind::transfer,
         {QStringLiteral("перевод"), QStringLiteral("transfer"), QStringLiteral("sent"), QStringLiteral("аударым"),
          QStringLiteral("жіберілді")}},
        {Kind::purchase,
         {QStringLiteral("покупка"), QStringLiteral("оплата"), QStringLiteral("списание"), QStringLiteral("purchase"),
          QStringLiteral("payment"), QStringLiteral("paid"), QStringLiteral("was used"), QStringLiteral("spent"),
          QStringLiteral("сатып алу"), QStringLiteral("төлем")}}};
    return rows;
}

// The code of a row is what the payment reports; the words are what the text may show beside a
// number. The reader sorts them by length across all rows, so the order here matters only between
// words of equal length. Short entries are workable because a letter may not follow them: "500 р"
// has a currency, "500 рейс" has none.
const QList<std::pair<QString, QStringList>>& currencies()
{
    static const QList<std::pair<QString, QStringList>> rows{
        {QStringLiteral("RUB"),
         {QStringLiteral("\u20BD"), QStringLiteral("руб."), QStringLiteral("руб"), QStringLiteral("р."),
          QStringLiteral("р"), QStringLiteral("rub")}},
        {QStringLiteral("KZT"),
         {QStringLiteral("\u20B8"), QStringLiteral("тенге"), QStringLiteral("теңге"), QStringLiteral("тг"),
          QStringLiteral("kzt")}},
        {QStringLiteral("KGS"), {QStringLiteral("\u20C0"), QStringLiteral("сом"), QStringLiteral("kgs")}},
        {QStringLiteral("USD"), {QStringLiteral("$"), QStringLiteral("usd")}},
        {QStringLiteral("EUR"), {QStringLiteral("\u20AC"), QStringLiteral("eur")}},
        {QStringLiteral("TRY"), {QStringLiteral("\u20BA"), QStringLiteral("try"), QStringLiteral("tl")}}};
    return rows;
}

// Words announcing a sum that is not the payment itself, so "Комиссия 15 ₽" is passed over when
// the paid amount is chosen. A match must begin a word but may end inside one: "бонус" also covers
// "бонусы".
const QStringList& skipBefore()
{
    static const QStringList words{
        QStringLiteral("баланс"),  QStringLiteral("доступно"),  QStringLiteral("остаток"),  QStringLiteral("кешбэк"),
        QStringLiteral("кэшбэк"),  QStringLiteral("бонус"),     QStringLiteral("лимит"),    QStringLiteral("комиссия"),
        QStringLiteral("balance"), QStringLiteral("available"), QStringLiteral("cashback"), QStringLiteral("limit"),
        QStringLiteral("fee"),     QStringLiteral("қалдық"),    QStringLiteral("қолжетімді"), QStringLiteral("кэшбек")};
    return words;
}

// The word must end right before the digits, apart from spaces, dots, dashes and mask signs, so
// the inflected forms are listed in full. For the same reason "ending" does not cover "ending in
// 1234", which needs its own entry.
const QStringList& cardMarkers()
{
    static const QStringList words{
        QStringLiteral("карта"),   QStringLiteral("карты"),     QStringLiteral("картой"), QStringLiteral("карте"),
        QStringLiteral("картасы"), QStringLiteral("счет"),      QStringLiteral("счета"),  QStringLiteral("шот"),
        QStringLiteral("card"),    QStringLiteral("account"),   QStringLiteral("ending"), QStringLiteral("ending in"),
        QStringLiteral("mir"),     QStringLiteral("visa"),      QStringLiteral("ecmc"),   QStringLiteral("mc"),
        QStringLiteral("mastercard")};
    return words;
}

// At most one of these is taken off the front of a merchant, and only with a space after it: "at
// Cafe" gives "Cafe".
const QStringList& merchantLead()
{
    static const QStringList words{QStringLiteral("в"),  QStringLiteral("во"), QStringLiteral("у"),
                                   QStringLiteral("на"), QStringLiteral("at"), QStringLiteral("in"),
                                   QStringLiteral("to"), QStringLiteral("from"), QStringLiteral("от")};
    return words;
}

// The merchant ends where one of these begins. The phrases carry their preposition so that it does
// not stick to the name: "Cafe with card 1234" stops at "with" and gives "Cafe", while "card"
// alone would leave "Cafe with".
const QStringList& merchantStop()
{
    static const QStringList words{
        QStringLiteral("баланс"),    QStringLiteral("доступно"), QStringLiteral("остаток"),  QStringLiteral("карта"),
        QStringLiteral("картой"),    QStringLiteral("по карте"), QStringLiteral("с карты"),  QStringLiteral("кешбэк"),
        QStringLiteral("кэшбэк"),    QStringLiteral("комиссия"), QStringLiteral("balance"),  QStringLiteral("available"),
        QStringLiteral("card"),      QStringLiteral("with card"), QStringLiteral("cashback"), QStringLiteral("fee"),
        QStringLiteral("қалдық"),    QStringLiteral("қолжетімді"), QStringLiteral("картамен")};
    return words;
}

// The identifier of the first row with a hit is returned, so a text that names two banks gets the
// upper row, not the bank mentioned first. Cyrillic and Latin spellings are separate entries. The
// identifiers end up in the JSON of a payment, so a changed one no longer equals those already
// written.
const QList<std::pair<QString, QStringList>>& banks()
{
    static const QList<std::pair<QString, QStringList>> rows{
        {QStringLiteral("ru-sber"),
         {QStringLiteral("сбербанк"), QStringLiteral("сбер"), QStringLiteral("sberbank"), QStringLiteral("sber")}},
        {QStringLiteral("ru-vtb"), {QStringLiteral("втб"), QStringLiteral("vtb")}},
        {QStringLiteral("ru-tbank"),
         {QStringLiteral("т-банк"), QStringLiteral("тбанк"), QStringLiteral("t-bank"), QStringLiteral("tbank"),
          QStringLiteral("тинькофф"), QStringLiteral("tinkoff")}},
        {QStringLiteral("ru-yandex"),
         {QStringLiteral("яндекс пэй"), QStringLiteral("яндекс банк"), QStringLiteral("yandex pay"),
          QStringLiteral("яндекс")}},
        {QStringLiteral("ru-ozon"), {QStringLiteral("озон банк"), QStringLiteral("ozon банк"), QStringLiteral("ozon bank")}},
        {QStringLiteral("ru-wb"), {QStringLiteral("wb банк"), QStringLiteral("wb bank"), QStringLiteral("вб банк")}},
        {QStringLiteral("kz-kaspi"), {QStringLiteral("kaspi"), QStringLiteral("каспи")}},
        {QStringLiteral("kz-freedom"), {QStringLiteral("freedom")}},
        {QStringLiteral("tr-ziraat"), {QStringLiteral("ziraat")}},
        {QStringLiteral("kg-mbank"), {QStringLiteral("mbank"), QStringLiteral("мбанк")}}};
    return rows;
}

}  // namespace FinanceNotification::Rules
