#include "DozudOru/root/intents/PaymentVerbs.h"

#include "DozudOru/root/intents/IntentCommand.h"
#include "ZazorKit/finance/FinanceNotification.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace payment_verbs {

// The words of the verb's input and the values of its options.
struct Words {
    QStringList positional;
    QHash<QString, QString> options;
    QString error;
};

Words split(const QStringList& arguments, const QStringList& optionNames)
{
    Words words;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            words.positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (!optionNames.contains(name)) {
            words.error = QStringLiteral("unknown option %1").arg(argument);
            return words;
        }
        if (equals >= 0) {
            words.options.insert(name, argument.mid(equals + 1));
        } else if (i + 1 < arguments.size()) {
            words.options.insert(name, arguments[++i]);
        } else {
            words.error = QStringLiteral("%1 needs a value").arg(argument);
            return words;
        }
    }
    return words;
}

std::optional<QString> option(const Words& words, const QString& name)
{
    return words.options.contains(name) ? std::optional(words.options.value(name)) : std::nullopt;
}

std::optional<QDateTime> dateOf(QString text)
{
    text = text.trimmed();
    // "2026-12-29 18:30" as well as "2026-12-29T18:30".
    static const QRegularExpression spaced(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}) (\d))"));
    text.replace(spaced, QStringLiteral("\\1T\\2"));
    if (!text.contains(u'T')) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        return day.isValid() ? std::optional(day.startOfDay().toUTC()) : std::nullopt;
    }
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    return moment.isValid() ? std::optional(moment.toUTC()) : std::nullopt;
}

PaymentVerbs::Parsed parseRecord(const QStringList& arguments)
{
    const Words words = split(arguments, {QStringLiteral("currency"), QStringLiteral("merchant"),
                                          QStringLiteral("card"), QStringLiteral("date")});
    if (!words.error.isEmpty())
        return {std::nullopt, words.error};
    RecordPaymentIntent intent;
    intent.amount = words.positional.join(u' ').trimmed();
    intent.currency = option(words, QStringLiteral("currency"));
    intent.merchant = option(words, QStringLiteral("merchant"));
    intent.card = option(words, QStringLiteral("card"));
    if (intent.amount.isEmpty())
        return {std::nullopt, RecordPaymentIntent::amountPrompt
                                  + QStringLiteral(" record-payment needs the amount paid, e.g. record-payment 1250 --currency KZT")};
    // A script is told at once rather than leaving a record of nothing to review.
    if (!FinanceNotification::walletAmount(intent.amount, intent.currency).amount)
        return {std::nullopt, QStringLiteral("the amount \"%1\" is not a sum of money (write it as 1250, 1 250,50 or 12.50 $)")
                                  .arg(intent.amount)};
    if (const std::optional<QString> date = option(words, QStringLiteral("date"))) {
        intent.date = dateOf(*date);
        if (!intent.date)
            return {std::nullopt, QStringLiteral("the date \"%1\" is not a date (write it as 2026-12-29 or 2026-12-29T18:30)")
                                      .arg(*date)};
    }
    return {PaymentVerbs::Intent(intent), {}};
}

PaymentVerbs::Parsed parseNotification(const QStringList& arguments)
{
    const Words words = split(arguments, {QStringLiteral("app")});
    if (!words.error.isEmpty())
        return {std::nullopt, words.error};
    ParseBankNotificationIntent intent;
    intent.text = words.positional.join(u' ');
    intent.app = option(words, QStringLiteral("app"));
    if (intent.text.trimmed().isEmpty())
        return {std::nullopt,
                ParseBankNotificationIntent::textPrompt + QStringLiteral(" parse-bank-notification needs the notification's text")};
    return {PaymentVerbs::Intent(intent), {}};
}

}  // namespace payment_verbs

namespace PaymentVerbs {

bool matches(const QStringList& arguments)
{
    return !arguments.isEmpty() && (arguments.first() == recordWord || arguments.first() == parseWord);
}

Parsed parse(const QStringList& arguments)
{
    if (!matches(arguments))
        return {std::nullopt, QStringLiteral("not a payment verb")};
    return arguments.first() == recordWord ? payment_verbs::parseRecord(arguments)
                                           : payment_verbs::parseNotification(arguments);
}

int run(const QStringList& arguments, const QDateTime& now, const std::optional<QString>& folder, const Send& send,
        const Print& print, const Print& complain)
{
    const Parsed parsed = parse(arguments);
    if (!parsed.intent) {
        complain(parsed.error);
        return badInputCode;
    }
    const PaymentIntentResult result =
        std::visit([&](const auto& intent) { return intent.perform(now, folder); }, *parsed.intent);
    print(result.dialog);
    if (result.pending())
        send(IntentCommand{IntentCommand::Verb::financePending, {}}.address());
    return result.outcome.kind == FinanceAutoStore::Outcome::Kind::failed ? failedCode : 0;
}

}  // namespace PaymentVerbs
