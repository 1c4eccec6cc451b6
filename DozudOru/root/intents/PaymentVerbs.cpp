#include "DozudOru/root/intents/PaymentVerbs.h"

#include "DozudOru/finance/PaymentIntentSteps.h"
#include "DozudOru/root/intents/IntentCommand.h"
#include "DozudOru/root/intents/VerbExit.h"
#include "ZazorKit/text/ControlCharacters.h"
#include "api/finance/FinanceDateForm.h"
#include "l10n/generated/CommandLine.h"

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
    namespace C = L10n::CommandLine;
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
            words.error = C::unknownOption(echoed(argument));
            return words;
        }
        if (equals >= 0) {
            words.options.insert(name, argument.mid(equals + 1));
        } else if (i + 1 < arguments.size()) {
            words.options.insert(name, arguments[++i]);
        } else {
            words.error = C::needsValue(echoed(argument));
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
QString extraWords(const QString& verb, const Words& words, qsizetype taken)
{
    return L10n::CommandLine::oneWord({verb, echoed(words.positional.mid(taken).join(u' '))});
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
    namespace C = L10n::CommandLine;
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
        return {std::nullopt, C::amountMissing()};
    if (words.positional.size() > 1)
        return {std::nullopt, extraWords(PaymentVerbs::recordWord, words, 1)};
    // The amount and the currency go to the payment action as typed: what
    // does not read there is recorded as no amount, for review.
    if (const std::optional<QString> date = option(words, QStringLiteral("date"))) {
        // A date the shared file could not hold is no date at all.
        intent.date = dateOf(*date);
        if (!intent.date || !FinanceDates::readable(*intent.date))
            return {std::nullopt, C::dateInvalid(echoed(*date))};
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
        return {std::nullopt, L10n::CommandLine::textMissing()};
    if (words.positional.size() > 1)
        return {std::nullopt, extraWords(PaymentVerbs::parseWord, words, 1)};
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

int exitCode(FinanceAutoStore::Outcome::Kind kind)
{
    using Kind = FinanceAutoStore::Outcome::Kind;
    switch (kind) {
    case Kind::recorded:
    case Kind::review: return VerbExit::done;
    case Kind::ignored:
    case Kind::duplicate:
    case Kind::otherSource: return VerbExit::nothingToRecord;
    case Kind::signedOut:
    case Kind::disabled:
    case Kind::noAccounts: return VerbExit::notSetUp;
    case Kind::unreadable:
    case Kind::full:
    case Kind::failed: return VerbExit::notSaved;
    }
    return VerbExit::notSaved;
}

int run(const QStringList& arguments, const QDateTime& now, const std::optional<QString>& folder, const Send& send,
        const Print& print, const Print& complain)
{
    // Complaints too are in the language the finance screen last wrote into
    // the shared file, as the answers are.
    PaymentIntentSteps::begin(folder);
    const Parsed parsed = parse(arguments);
    if (!parsed.intent) {
        complain(ControlCharacters::stripped(parsed.error));
        return VerbExit::refused;
    }
    const PaymentIntentResult result =
        std::visit([&](const auto& intent) { return intent.perform(now, folder); }, *parsed.intent);
    // The answer names the merchant the file keeps: nothing in it steers the
    // terminal. A payment that could not be kept is told as every refusal is;
    // one recorded, or nothing to record as meant, is the verb's answer.
    const int code = exitCode(result.outcome.kind);
    const bool answered = code == VerbExit::done || code == VerbExit::nothingToRecord;
    (answered ? print : complain)(ControlCharacters::stripped(result.dialog));
    if (result.pending())
        send(IntentCommand{IntentCommand::Verb::financePending, {}}.address());
    return code;
}

}  // namespace PaymentVerbs
