#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What the program prints instead of starting: the usage for "--help" (or
// "-h") and its name and version for "--version" (or "-v"). An intent verb
// in first place ("add", "say", "focus") takes the rest of the line as its
// own, so "add --help" adds a task of that name.
namespace CommandLineInfo {

// The text to print and exit with, given the arguments without the
// program's name; none for a start.
std::optional<QString> answer(const QStringList& arguments);

}  // namespace CommandLineInfo
