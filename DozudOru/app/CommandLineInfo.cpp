#include "DozudOru/app/CommandLineInfo.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/root/intents/IntentCommand.h"

namespace command_line_info {

const QString usage = QStringLiteral(
    "Usage: DozudOru [options] [zazor:address]\n"
    "       DozudOru add <text> | say | focus [mode]\n"
    "\n"
    "Options:\n"
    "  --guest                 go on in the guest workspace on this computer when nobody is signed in\n"
    "  --environment <word>    the service to use: demo, local, stage, prod-preview or prod\n"
    "  --quit-after-start      quit once the main window is up\n"
    "  -h, --help              print this help and exit\n"
    "  -v, --version           print the version and exit\n"
    "\n"
    "Intents:\n"
    "  add <text>              add a task to the personal island (\"Buy milk tomorrow\")\n"
    "  say                     bring the program to the front on its Today tab\n"
    "  focus [mode]            apply the focus filter of a mode\n");

}  // namespace command_line_info

namespace CommandLineInfo {

std::optional<QString> answer(const QStringList& arguments)
{
    if (IntentCommand::fromArguments(arguments))
        return std::nullopt;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return command_line_info::usage;
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return QStringLiteral("DozudOru ") + AppEnvironment::buildVersion() + u'\n';
    }
    return std::nullopt;
}

}  // namespace CommandLineInfo
