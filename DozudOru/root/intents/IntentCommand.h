#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <optional>

// An intent as the desktop hands it to the program: a verb on the command
// line ("add <text>", "say", "focus [mode]") or an address of the program's
// scheme ("zazor://intent/add?text=…"). A start with a verb carries it out
// itself or hands its address to the running program as a command; an
// address that the desktop opened comes from outside and only opens
// screens (ZazorShortcuts::open). "captured" tells the running program that
// another process added a capture and a sync is due; "finance-pending" that
// another process queued an automatic finance record.
struct IntentCommand {
    enum class Verb { add, say, focus, captured, financePending };

    Verb verb = Verb::say;
    // The text of add, the mode word of focus (empty: the setting's).
    QString argument;

    // The command of the program's arguments (without the program's name),
    // when the first one is a verb; an add without any text, and a verb
    // with more words than it takes, are none.
    static std::optional<IntentCommand> fromArguments(const QStringList& arguments);
    // What is wrong, in the interface language, with arguments that begin
    // with a verb but give it more words than it takes ("add" one, "focus"
    // at most one, "say" none), so that a second verb on the line is not
    // swallowed as text, or give "add" no text at all. Empty when they fit
    // or begin with no verb. Such a start exits with VerbExit::refused.
    static QString misuse(const QStringList& arguments);
    // Whether the arguments begin with a verb of the command line.
    static bool isVerb(const QStringList& arguments);
    // The command of an intent address; none for any other address.
    static std::optional<IntentCommand> fromAddress(const QUrl& address);
    QUrl address() const;

    static QString word(Verb verb);

    bool operator==(const IntentCommand&) const = default;
};
