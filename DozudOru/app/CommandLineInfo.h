#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QSettings;

// What the program prints instead of starting: the usage for "--help" (or
// "-h"), with the exit codes of the verbs, and its name and version for
// "--version" (or "-v"). An intent verb in first place ("add", "say",
// "focus") takes the rest of the line as its own, so "add --help" adds a
// task of that name.
// This desktop has no system shortcuts or intents service: the command
// line stands in for it, so its help, exit codes and complaints are texts
// of the program's own, in the interface language like every other.
namespace CommandLineInfo {

// Sets the catalogue to the interface language the user chose (or the one
// this computer's languages give), for what is printed before any window.
void useInterfaceLanguage(QSettings& defaults);

// The text to print and exit with, given the arguments without the
// program's name, in the current interface language; none for a start.
std::optional<QString> answer(const QStringList& arguments);

// What is wrong, in the interface language, with a start whose arguments
// (without the program's name) hold a word that is neither a verb, an
// option nor an address of one of `schemes`: a mistyped verb ("adds")
// would otherwise start the window and exit with success, adding nothing.
// Empty when they fit. Qt's own options ("-platform offscreen",
// "-reverse") fit; any other option that is not the program's ("--gest")
// is named. Such a start exits with VerbExit::refused.
QString strayWord(const QStringList& arguments, const QStringList& schemes);
// Whether an argument is an address of one of `schemes`.
bool isLink(const QString& argument, const QStringList& schemes);

}  // namespace CommandLineInfo
