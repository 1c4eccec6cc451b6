#pragma once

#include "DozudOru/root/intents/IntentCommand.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class Clock;

// The application's shortcuts: the two intents with their phrases, and how
// the desktop reaches them. There is no system shortcuts service here, so
// an intent comes as a command-line verb or as an intent address that a
// later start of the program hands to the running one.
namespace ZazorShortcuts {

struct Shortcut {
    QString intent;
    // Each phrase is followed by the application's name.
    QStringList phrases;
    QString shortTitle;
    QString systemImage;

    bool operator==(const Shortcut&) const = default;
};

// "Добавить дело" first, then "Скажи дело".
QList<Shortcut> appShortcuts();

// Hands an address to the running program; true when it took it.
using Send = std::function<bool(const QUrl& address)>;
// A line of text for the person at the terminal.
using Print = std::function<void(const QString& line)>;

// A start of the program with an intent verb, before any window: an added
// task is saved here and the running program told to sync; a focus run
// goes to the service with a session of its own; "say" goes to the running
// program. Answers go to `print`, a text refused (empty, too long) to
// `complain`. The exit code, or none when the program is to start as usual
// (no program was running to take "say"; it then opens with voice capture).
QCoro::Task<std::optional<int>> runCommandLine(IntentCommand command, Send send, Print print, Print complain,
                                               Clock& clock);

// The program's start as the entry point calls it, before any window: when
// the arguments (without the program's name) begin with an intent verb,
// runs it to its end (answers on standard output, addresses handed over
// through the program's local socket) and gives the exit code; none when
// the program is to start as usual.
std::optional<int> runFromArguments(const QStringList& arguments);

// In the running program: carries out an intent that a start of this
// user's command line handed over. The text an added task answers with goes
// to the desktop as a notification.
QCoro::Task<> handle(IntentCommand command, Clock& clock);

// In the running program: an intent address that came from outside (the
// desktop opened it, from a web page, say). It changes nothing by itself:
// an add opens quick add with its text filled in for the user to save or
// not, "say" opens the recorder, and the others only bring the window
// forward.
void open(const IntentCommand& command);

}  // namespace ZazorShortcuts
