#include "DozudOru/app/CommandLineInfo.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/root/intents/IntentCommand.h"
#include "DozudOru/root/intents/PaymentVerbs.h"
#include "DozudOru/root/intents/VerbExit.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/CommandLine.h"
#include "l10n/generated/Companion.h"
#include "ZazorKit/text/ControlCharacters.h"

#include <QtCore/QList>
#include <QtCore/QUrl>

namespace command_line_info {

// Where the descriptions begin, and how wide the lines are at most.
constexpr qsizetype termWidth = 26;
constexpr qsizetype lineWidth = 100;

struct Row {
    QString term;
    QString description;
};

// A term and its description, the description wrapped at spaces into the
// column after the terms; a term too long for its column stands on a line
// of its own.
QString row(const Row& row)
{
    QString text = QStringLiteral("  ") + row.term;
    QString line;
    const QString indent(termWidth, u' ');
    if (text.size() + 1 >= termWidth) {
        text += u'\n';
        line = indent;
    } else {
        line = text.leftJustified(termWidth);
        text.clear();
    }
    bool first = true;
    for (const QString& word : row.description.split(u' ', Qt::SkipEmptyParts)) {
        if (!first && line.size() + 1 + word.size() > lineWidth) {
            text += line + u'\n';
            line = indent;
            first = true;
        }
        line += (first ? QString() : QStringLiteral(" ")) + word;
        first = false;
    }
    return text + line + u'\n';
}

QString section(const QString& title, const QList<Row>& rows)
{
    QString text = u'\n' + title + u'\n';
    for (const Row& r : rows)
        text += row(r);
    return text;
}

QString usage()
{
    namespace C = L10n::CommandLine;
    const QString usageWord = C::usage();
    const QString indent(usageWord.size() + 1, u' ');
    QString text = usageWord + QStringLiteral(" DozudOru [options] [zazor:address]\n") + indent
                   + QStringLiteral("DozudOru add <text> | say | focus [mode]\n") + indent
                   + QStringLiteral("DozudOru record-payment <amount> [--currency C] [--merchant M] [--card C] [--date D]\n")
                   + indent + QStringLiteral("DozudOru parse-bank-notification <text> [--app A]\n");
    text += section(C::options(), {{QStringLiteral("--guest"), C::Option::guest()},
                                   {QStringLiteral("--environment <word>"), C::Option::environment()},
                                   {QStringLiteral("--quit-after-start"), C::Option::quitAfterStart()},
                                   {QStringLiteral("-h, --help"), C::Option::help()},
                                   {QStringLiteral("-v, --version"), C::Option::version()}});
    text += section(C::commands(), {{QStringLiteral("add <text>"), C::Verb::add(L10n::Companion::example())},
                                    {QStringLiteral("say"), C::Verb::say()},
                                    {QStringLiteral("focus [mode]"), C::Verb::focus()}});
    text += section(C::payments(), {{QStringLiteral("record-payment <amount>"), C::Verb::recordPayment()},
                                    {QStringLiteral("parse-bank-notification <text>"), C::Verb::parseNotification()}});
    text += section(C::exitCodes(), {{QString::number(VerbExit::done), C::Exit::done()},
                                     {QString::number(VerbExit::notSaved), C::Exit::notSaved()},
                                     {QString::number(VerbExit::refused), C::Exit::refused()},
                                     {QString::number(VerbExit::notSetUp), C::Exit::notSetUp()},
                                     {QString::number(VerbExit::nothingToRecord), C::Exit::nothingToRecord()}});
    return text;
}

// The program's own options that take no value.
const QStringList flags{QStringLiteral("--guest"), QStringLiteral("--quit-after-start"), QStringLiteral("--help"),
                        QStringLiteral("-h"), QStringLiteral("--version"), QStringLiteral("-v")};

// Qt's own options, which the application takes off the line before the
// program reads it: those that take the word after them (or "=value"),
// and those that stand alone. Qt reads each with one dash or two.
const QStringList qtValued{
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
    QStringLiteral("qwindowicon"), QStringLiteral("session"), QStringLiteral("style"), QStringLiteral("stylesheet"),
    QStringLiteral("display"), QStringLiteral("geometry"), QStringLiteral("title"), QStringLiteral("name"),
    QStringLiteral("visual"), QStringLiteral("ncols"), QStringLiteral("cmap"), QStringLiteral("fn"),
    QStringLiteral("font"), QStringLiteral("bg"), QStringLiteral("background"), QStringLiteral("fg"),
    QStringLiteral("foreground"), QStringLiteral("btn"), QStringLiteral("button"), QStringLiteral("im"),
    QStringLiteral("inputstyle"), QStringLiteral("qmljsdebugger")};
const QStringList qtFlags{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
                          QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync")};

// The option's name without its dashes and any "=value".
QString qtName(const QString& argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

enum class Option { ours, qtAlone, qtWithValue, unknown };

Option option(const QString& argument)
{
    if (flags.contains(argument) || argument.startsWith(QLatin1String("--environment=")))
        return Option::ours;
    const QString name = qtName(argument);
    if (qtFlags.contains(name))
        return Option::qtAlone;
    if (qtValued.contains(name))
        return argument.contains(u'=') ? Option::qtAlone : Option::qtWithValue;
    return Option::unknown;
}

}  // namespace command_line_info

namespace CommandLineInfo {

void useInterfaceLanguage(QSettings& defaults)
{
    L10n::configure(AppPreferences::storedLocale(defaults), {});
}

std::optional<QString> answer(const QStringList& arguments)
{
    if (IntentCommand::fromArguments(arguments))
        return std::nullopt;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return command_line_info::usage();
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return QStringLiteral("DozudOru ") + AppEnvironment::buildVersion() + u'\n';
    }
    return std::nullopt;
}

bool isLink(const QString& argument, const QStringList& schemes)
{
    const QUrl url(argument);
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

QString strayWord(const QStringList& arguments, const QStringList& schemes)
{
    using namespace command_line_info;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A verb takes the rest of the line as its own (after Qt's options,
        // which the application takes off before the verb is read).
        const QStringList rest = arguments.mid(i);
        if (IntentCommand::isVerb(rest) || PaymentVerbs::matches(rest))
            return {};
        // Everything after it is the web engine's own line.
        if (argument == QLatin1String("--webEngineArgs"))
            return {};
        if (argument == QLatin1String("--environment")) {
            ++i;
            continue;
        }
        if (argument.startsWith(u'-') && argument.size() > 1) {
            switch (option(argument)) {
            case Option::ours:
            case Option::qtAlone: break;
            case Option::qtWithValue: ++i; break;
            // A mistyped option ("--gest") would otherwise start the window
            // as though nothing were asked.
            case Option::unknown: return L10n::CommandLine::unknownWord(ControlCharacters::echoed(argument));
            }
            continue;
        }
        if (!isLink(argument, schemes))
            return L10n::CommandLine::unknownWord(ControlCharacters::echoed(argument));
    }
    return {};
}

}  // namespace CommandLineInfo
