#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Text as the user sees its characters: a letter with its combining marks,
// an emoji with its modifiers, a surrogate pair, each one piece, so that a
// cut never splits one.
namespace Graphemes {

QStringList split(const QString& text);

// The first `count` user-perceived characters of `text`.
QString prefix(const QString& text, int count);

}  // namespace Graphemes
