#include "DozudOru/root/intents/IntentCommand.h"

#include <QtCore/QUrlQuery>

namespace intent_command {

const QString scheme = QStringLiteral("zazor");
const QString host = QStringLiteral("intent");

std::optional<IntentCommand::Verb> verbOf(const QString& word)
{
    for (IntentCommand::Verb verb : {IntentCommand::Verb::add, IntentCommand::Verb::say, IntentCommand::Verb::focus,
                                     IntentCommand::Verb::captured, IntentCommand::Verb::financePending}) {
        if (IntentCommand::word(verb) == word)
            return verb;
    }
    return std::nullopt;
}

// The name of the argument an address carries for a verb.
QString argumentName(IntentCommand::Verb verb)
{
    return verb == IntentCommand::Verb::focus ? QStringLiteral("mode") : QStringLiteral("text");
}

}  // namespace intent_command

QString IntentCommand::word(Verb verb)
{
    switch (verb) {
    case Verb::add: return QStringLiteral("add");
    case Verb::say: return QStringLiteral("say");
    case Verb::focus: return QStringLiteral("focus");
    case Verb::captured: return QStringLiteral("captured");
    case Verb::financePending: return QStringLiteral("finance-pending");
    }
    return QString();
}

std::optional<IntentCommand> IntentCommand::fromArguments(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const std::optional<Verb> verb = intent_command::verbOf(arguments.first());
    // The hand-overs between processes are no verbs of the command line.
    if (!verb || *verb == Verb::captured || *verb == Verb::financePending)
        return std::nullopt;
    const QString rest = arguments.mid(1).join(QLatin1Char(' '));
    if (*verb == Verb::add && rest.isEmpty())
        return std::nullopt;
    return IntentCommand{*verb, *verb == Verb::say ? QString() : rest};
}

std::optional<IntentCommand> IntentCommand::fromAddress(const QUrl& address)
{
    if (address.scheme() != intent_command::scheme || address.host() != intent_command::host)
        return std::nullopt;
    const std::optional<Verb> verb = intent_command::verbOf(address.path().mid(1));
    if (!verb)
        return std::nullopt;
    const QString argument =
        QUrlQuery(address).queryItemValue(intent_command::argumentName(*verb), QUrl::FullyDecoded);
    return IntentCommand{*verb, argument};
}

QUrl IntentCommand::address() const
{
    QUrl url;
    url.setScheme(intent_command::scheme);
    url.setHost(intent_command::host);
    url.setPath(QLatin1Char('/') + word(verb));
    if (!argument.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(intent_command::argumentName(verb), QString::fromLatin1(QUrl::toPercentEncoding(argument)));
        url.setQuery(query);
    }
    return url;
}
