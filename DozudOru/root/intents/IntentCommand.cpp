#include "DozudOru/root/intents/IntentCommand.h"
#include "DozudOru/root/presence/PresenceModeEntity.h"

#include "ZazorKit/text/ControlCharacters.h"
#include "l10n/generated/CommandLine.h"
#include "l10n/generated/Companion.h"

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

// The most words a verb takes after itself.
qsizetype wordsTaken(IntentCommand::Verb verb)
{
    return verb == IntentCommand::Verb::say ? 0 : 1;
}

// The verb of the command line that the arguments begin with.
std::optional<IntentCommand::Verb> commandLineVerb(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const std::optional<IntentCommand::Verb> verb = verbOf(arguments.first());
    // The hand-overs between processes are no verbs of the command line.
    if (!verb || *verb == IntentCommand::Verb::captured || *verb == IntentCommand::Verb::financePending)
        return std::nullopt;
    return verb;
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
    const std::optional<Verb> verb = intent_command::commandLineVerb(arguments);
    if (!verb || !misuse(arguments).isEmpty())
        return std::nullopt;
    return IntentCommand{*verb, arguments.value(1)};
}

QString IntentCommand::misuse(const QStringList& arguments)
{
    const std::optional<Verb> verb = intent_command::commandLineVerb(arguments);
    if (!verb)
        return {};
    // Asked for as the system asks for a task it was not given (an empty
    // word too, as a script's empty variable gives).
    if (*verb == Verb::add && arguments.value(1).isEmpty())
        return L10n::Companion::intentPrompt();
    const qsizetype taken = intent_command::wordsTaken(*verb);
    // A word that is no mode would clear the status: it is refused. An empty
    // one (a script's empty variable) asks for the mode of the settings, as
    // no word does.
    if (*verb == Verb::focus && arguments.size() == 2 && !arguments.at(1).isEmpty()
        && !PresenceModeEntity{arguments.at(1)}.known())
        return L10n::CommandLine::modeUnknown(ControlCharacters::echoed(arguments.at(1)));
    if (arguments.size() - 1 <= taken)
        return {};
    const QString extra = ControlCharacters::echoed(arguments.mid(1 + taken).join(QLatin1Char(' ')));
    return taken == 0 ? L10n::CommandLine::noWords({word(*verb), extra})
                      : L10n::CommandLine::oneWord({word(*verb), extra});
}

bool IntentCommand::isVerb(const QStringList& arguments)
{
    return intent_command::commandLineVerb(arguments).has_value();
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
