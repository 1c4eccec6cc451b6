#include "DozudOru/root/intents/PaymentVerbs.h"

#include "DozudOru/root/intents/IntentCommand.h"
#include "ZazorKit/finance/FinanceNotification.h"
#include "ZazorKit/text/ControlCharacters.h"
#include "api/finance/FinanceDateForm.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace payment_verbs {

// An argument as a complaint names it: without controls, cut short.
QString echoed(const QString& argument)
{
    return ControlCharacters::echoed(argument);
}

// Text from outside that is kept or matched: without controls.
std::optional<QString> plain(const std::optional<QString>& text)
{
    return text ? std::optional(ControlCharacters::stripped(*text)) : std::nullopt;
}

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
            words.error = QStringLiteral("unknown option %1").arg(echoed(argument));
            return words;
        }
        if (equals >= 0) {
            words.options.insert(name, argument.mid(equals + 1));
        } else if (i + 1 < arguments.size()) {
            words.options.insert(name, arguments[++i]);
        } else {
            words.error = QStringLiteral("%1 needs a value").arg(echoed(argument));
            return words;
        }
    }
    return words;
}

std::optional<QString> option(const Words& words, const QString& name)
{
    return words.options.contains(name) ? std::optional(words.options.value(name)) : std::nullopt;
}

// More words than the verb takes: a second verb on the line, or words a
// shell split that were meant as one, are refused rather than joined.
QString extraWords(const Words& words, qsizetype taken)
{
    return QStringLiteral("one argument is expected, not also \"%1\" (quote a text with spaces)")
        .arg(echoed(words.positional.mid(taken).join(u' ')));
}

// ISO 8601 as a whole: a day, or a day and a time of minutes, seconds or
// fractions, with "Z" or an offset or neither (local time then). A space
// may stand for the "T", as RFC 3339 lets it; nothing else may stand
// around or inside it.
std::optional<QDateTime> dateOf(const QString& given)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(([0-9]{4}-[0-9]{2}-[0-9]{2})(?:[T ]([0-9]{2}:[0-9]{2}(?::[0-9]{2}(?:\.[0-9]{1,3})?)?(?:Z|[+-][0-9]{2}(?::?[0-9]{2})?)?))?)")));
    const QRegularExpressionMatch match = form.match(given.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    if (match.capturedLength(2) == 0) {
        const QDate day = QDate::fromString(match.captured(1), Qt::ISODate);
        return day.isValid() ? std::optional(day.startOfDay().toUTC()) : std::nullopt;
    }
    const QDateTime moment =
        QDateTime::fromString(match.captured(1) + u'T' + match.captured(2), Qt::ISODate);
    return moment.isValid() ? std::optional(moment.toUTC()) : std::nullopt;
}

PaymentVerbs::Parsed parseRecord(const QStringList& arguments)
{
    const Words words = split(arguments, {QStringLiteral("currency"), QStringLiteral("merchant"),
                                          QStringLiteral("card"), QStringLiteral("date")});
    if (!words.error.isEmpty())
        return {std::nullopt, words.error};
    RecordPaymentIntent intent;
    intent.amount = words.positional.value(0).trimmed();
    intent.currency = option(words, QStringLiteral("currency"));
    intent.merchant = plain(option(words, QStringLiteral("merchant")));
    intent.card = plain(option(words, QStringLiteral("card")));
    if (intent.amount.isEmpty())
        return {std::nullopt, RecordPaymentIntent::amountPrompt
                                  + QStringLiteral(" record-payment needs the amount paid, e.g. record-payment 1250 --currency KZT")};
    if (words.positional.size() > 1)
        return {std::nullopt, extraWords(words, 1)};
    // A script is told at once rather than leaving a record of nothing, or
    // of some other sum, to review.
    if (!FinanceNotification::wholeWalletAmount(intent.amount, intent.currency))
        return {std::nullopt, QStringLiteral("the amount \"%1\" is not a sum of money greater than zero "
                                             "(write it as 1250, 1 250,50 or 12.50 $)")
                                  .arg(echoed(intent.amount))};
    if (const std::optional<QString> date = option(words, QStringLiteral("date"))) {
        intent.date = dateOf(*date);
        if (!intent.date)
            return {std::nullopt, QStringLiteral("the date \"%1\" is not a date (write it as 2026-12-29 or 2026-12-29T18:30)")
                                      .arg(echoed(*date))};
        // What the finance screen could not read back would hold up every
        // payment queued with it.
        if (!FinanceDates::readable(*intent.date))
            return {std::nullopt, QStringLiteral("the date \"%1\" is too far from today to be kept").arg(echoed(*date))};
    }
    return {PaymentVerbs::Intent(intent), {}};
}

PaymentVerbs::Parsed parseNotification(const QStringList& arguments)
{
    const Words words = split(arguments, {QStringLiteral("app")});
    if (!words.error.isEmpty())
        return {std::nullopt, words.error};
    ParseBankNotificationIntent intent;
    // The line breaks of a notification part its lines for the reader.
    intent.text = ControlCharacters::stripped(words.positional.value(0), ControlCharacters::LineBreaks::kept);
    intent.app = plain(option(words, QStringLiteral("app")));
    if (intent.text.trimmed().isEmpty())
        return {std::nullopt,
                ParseBankNotificationIntent::textPrompt + QStringLiteral(" parse-bank-notification needs the notification's text")};
    if (words.positional.size() > 1)
        return {std::nullopt, extraWords(words, 1)};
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
        complain(ControlCharacters::stripped(parsed.error));
        return badInputCode;
    }
    const PaymentIntentResult result =
        std::visit([&](const auto& intent) { return intent.perform(now, folder); }, *parsed.intent);
    // The answer names the merchant the file keeps: nothing in it steers the terminal.
    print(ControlCharacters::stripped(result.dialog));
    if (result.pending())
        send(IntentCommand{IntentCommand::Verb::financePending, {}}.address());
    return result.outcome.kind == FinanceAutoStore::Outcome::Kind::failed ? failedCode : 0;
}

}  // namespace PaymentVerbs
