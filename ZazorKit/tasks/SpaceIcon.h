#pragma once

#include <QtCore/QString>

#include <optional>

// The one-character icon (usually an emoji) that a user gives a space.
// Characters are user-perceived ones: an emoji of several code points is one.
namespace SpaceIcon {

// The first character of the text trimmed of white space, or nothing.
std::optional<QString> normalized(const QString& text);
// Exactly one character once trimmed.
bool isValid(const QString& text);

} // namespace SpaceIcon
