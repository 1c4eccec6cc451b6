#include "DozudOru/app/CommandLineInfo.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/root/intents/IntentCommand.h"

namespace command_line_info {

const QString usage = QStringLiteral(
    "Usage: DozudOru [options] [zazor:address]\n"
    "       DozudOru add <text> | say | focus [mode]\n"
    "       DozudOru record-payment <amount> [--currency C] [--merchant M] [--card C] [--date D]\n"
    "       DozudOru parse-bank-notification <text> [--app A]\n"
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
    "  focus [mode]            apply the focus filter of a mode\n"
    "\n"
    "Payments (kept for the finance screen, which records them; no window opens):\n"
    "  record-payment <amount> a card payment: the amount (\"1250\", \"12.50 $\"), its currency code,\n"
    "                          the merchant, the card (its last four digits are matched) and when\n"
    "                          (ISO 8601: 2026-12-29 or 2026-12-29T18:30; now when not given)\n"
    "  parse-bank-notification <text>\n"
    "                          a bank's notification, recorded when it reads as a payment;\n"
    "                          --app names the application that showed it\n");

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
