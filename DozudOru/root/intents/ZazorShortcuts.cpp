/*
 * Carries out an IntentCommand along three routes: runFromArguments for a start from the command
 * line, handle for a command acted on inside the running program, and open for an address that may
 * only lead to a screen. The first two share add and focusFilter, so a text or mode is treated
 * alike on both; they differ in how the result is told, as a printed line with an exit code or as
 * a notification. A capture is written before a sync is asked for, since the sync is what turns it
 * into an item.
 */
#include "DozudOru/root/intents/ZazorShortcuts.h"

#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/quickadd/QuickAddPrefill.h"
#include "DozudOru/finance/FinanceAutoBridge.h"
#include "DozudOru/root/intents/AddItemIntent.h"
#include "DozudOru/root/intents/SayItemIntent.h"
#include "DozudOru/root/intents/VerbExit.h"
#include "DozudOru/root/presence/StatusFocusFilter.h"
#include "ZazorKit/text/ControlCharacters.h"
#include "l10n/generated/CommandLine.h"
#include "l10n/generated/Desktop.h"
#include "platform/clock/Clock.h"
#include "platform/clock/SystemClock.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/urls/UrlSchemeHandoff.h"

#include <QtCore/QEventLoop>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>

namespace zazor_shortcuts {

// The stored settings are read first and only the mode is replaced, so "focus" without a word
// keeps the mode of the settings, while a given word overrides it for this run alone.
StatusFocusFilter focusFilter(const QString& mode)
{
    StatusFocusFilter filter = StatusFocusFilter::fromSettings(UserDefaults::standard());
    if (!mode.isEmpty())
        filter.mode = PresenceModeEntity{mode};
    return filter;
}

// The answer of an add and the exit code of a command line that asked for
// it (done exactly when a capture was written).
struct Added {
    QString dialog;
    int code = VerbExit::notSaved;

    bool saved() const { return code == VerbExit::done; }
};

int exitCode(AddItemIntent::Result::Outcome outcome)
{
    using Outcome = AddItemIntent::Result::Outcome;
    switch (outcome) {
    case Outcome::saved: return VerbExit::done;
    case Outcome::openFirst: return VerbExit::notSetUp;
    case Outcome::failed: return VerbExit::notSaved;
    }
    return VerbExit::notSaved;
}

// A text that perform refuses arrives as NeedsValue. It is turned here into an ordinary answer
// with code 2, so both callers handle one kind of result and need no catch of their own.
Added add(const QString& text, const QDateTime& now)
{
    try {
        const AddItemIntent::Result result = AddItemIntent{text}.perform(now);
        return {result.dialog, exitCode(result.outcome)};
    } catch (const AddItemIntent::NeedsValue& needs) {
        return {needs.dialog(), VerbExit::refused};
    }
}

bool sendAddress(const QUrl& address)
{
    return UrlSchemeHandoff::sendCommand(address);
}

void printLine(const QString& line)
{
    QTextStream(stdout) << line << Qt::endl;
}

// As the command line's other refusals are told.
void complainLine(const QString& line)
{
    // Complaints go to stderr, so a script that captures stdout gets only the answers.
    QTextStream(stderr) << "DozudOru: " << line << Qt::endl;
}

// Runs the command line's intent and leaves the loop with its outcome.
QCoro::Task<> runAndQuit(IntentCommand command, std::optional<int>* outcome, QEventLoop* loop)
{
    *outcome = co_await ZazorShortcuts::runCommandLine(command, &sendAddress, &printLine, &complainLine,
                                                       SystemClock::shared());
    loop->quit();
}

}  // namespace zazor_shortcuts

namespace ZazorShortcuts {

QList<Shortcut> appShortcuts()
{
    return {
        Shortcut{AddItemIntent::title,
                 {QStringLiteral("Добавь дело в "), QStringLiteral("Добавить дело в "), QStringLiteral("Add a task in ")},
                 QStringLiteral("Добавить дело"), QStringLiteral("checklist")},
        Shortcut{SayItemIntent::title, {QStringLiteral("Скажи дело в "), QStringLiteral("Новое дело в ")},
                 QStringLiteral("Скажи дело"), QStringLiteral("mic.fill")},
    };
}

// The command and the three functions are taken by value because the coroutine may suspend at the
// focus step and still calls complain afterwards; the clock is only referenced and must outlive
// the task.
QCoro::Task<std::optional<int>> runCommandLine(IntentCommand command, Send send, Print print, Print complain,
                                               Clock& clock)
{
    switch (command.verb) {
    case IntentCommand::Verb::add: {
        const zazor_shortcuts::Added added = zazor_shortcuts::add(command.argument, clock.now());
        // The answer repeats the title given: nothing in it steers the terminal.
        // Whatever saved nothing is told as every refusal is.
        const Print& tell = added.saved() ? print : complain;
        tell(ControlCharacters::stripped(added.dialog));
        // Sent only once the capture exists, as there is nothing to sync before. The result of
        // send is ignored on purpose: with no program listening, the capture waits for the next
        // sync and the code is still 0.
        if (added.saved())
            send(IntentCommand{IntentCommand::Verb::captured, {}}.address());
        co_return added.code;
    }
    case IntentCommand::Verb::focus: {
        const StatusFocusFilter filter = zazor_shortcuts::focusFilter(command.argument);
        switch (co_await filter.perform()) {
        case StatusFocusFilter::Outcome::set: co_return VerbExit::done;
        case StatusFocusFilter::Outcome::signedOut:
            complain(L10n::CommandLine::statusSignedOut());
            co_return VerbExit::notSetUp;
        // Leaves only the inner switch, for the complaint below it.
        case StatusFocusFilter::Outcome::notSet: break;
        }
        complain(L10n::CommandLine::statusNotSet());
        co_return VerbExit::notSaved;
    }
    case IntentCommand::Verb::say:
    case IntentCommand::Verb::captured:
    case IntentCommand::Verb::financePending:
        // From the command line only "say" gets here, as commandLineVerb turns the other two away.
        // When the address is not taken, the result is empty rather than a failure code, and
        // runFromArguments then returns the same as for arguments without a command.
        if (send(command.address()))
            co_return VerbExit::done;
        co_return std::nullopt;
    }
    co_return std::nullopt;
}

std::optional<int> runFromArguments(const QStringList& arguments)
{
    const std::optional<IntentCommand> command = IntentCommand::fromArguments(arguments);
    if (!command)
        return std::nullopt;
    std::optional<int> outcome;
    QEventLoop loop;
    auto running = zazor_shortcuts::runAndQuit(*command, &outcome, &loop);
    // A task that never suspended has already called quit, which has no effect on a loop not yet
    // running; exec would then wait forever. Otherwise exec must run until quit, because the
    // coroutine writes through pointers to the locals of this function.
    if (!running.isReady())
        loop.exec();
    return outcome;
}

QCoro::Task<> handle(IntentCommand command, Clock& clock)
{
    switch (command.verb) {
    case IntentCommand::Verb::say:
        SayItemIntent::perform();
        co_return;
    case IntentCommand::Verb::captured:
        AddItemIntent::handOver();
        co_return;
    case IntentCommand::Verb::financePending: {
        // A copy: the handler may be replaced while it runs.
        const FinanceAutoBridge::Handler handler = FinanceAutoBridge::shared().onPending;
        if (handler)
            co_await handler();
        co_return;
    }
    case IntentCommand::Verb::add: {
        const zazor_shortcuts::Added added = zazor_shortcuts::add(command.argument, clock.now());
        NotificationCenter::Request note;
        note.identifier = QStringLiteral("intent.add");
        note.title = L10n::Desktop::appName();
        // The answer is shown whether or not the task was saved, since a notification is the only
        // reply on this route.
        note.body = added.dialog;
        note.sound = false;
        PushCenter::shared().notificationCenter().add(note);
        // This is already the running program, so the sync is asked for directly instead of by
        // sending a "captured" address.
        if (added.saved())
            AddItemIntent::handOver();
        co_return;
    }
    case IntentCommand::Verb::focus: {
        const StatusFocusFilter filter = zazor_shortcuts::focusFilter(command.argument);
        co_await filter.perform();
        co_return;
    }
    }
}

void open(const IntentCommand& command)
{
    switch (command.verb) {
    case IntentCommand::Verb::add:
        // The text is put in place before the link is set, so it is there when the link is
        // followed. Nothing is saved here; the text only fills the new item.
        QuickAddPrefill::set(command.argument);
        PushCenter::shared().setPendingLink(DeepLink::newItem());
        return;
    case IntentCommand::Verb::say:
        SayItemIntent::perform();
        return;
    // These would change the status or start work without showing a screen, so an opened address
    // gets no effect from them.
    case IntentCommand::Verb::focus:
    case IntentCommand::Verb::captured:
    case IntentCommand::Verb::financePending:
        return;
    }
}

}  // namespace ZazorShortcuts
