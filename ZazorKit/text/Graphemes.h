#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Text as the user sees its characters: a letter with its combining marks,
// an emoji with its modifiers, a surrogate pair, each one piece.
namespace Graphemes {

QStringList split(const QString& text);

}  // namespace Graphemes
