#pragma once

#include <QtCore/QString>

// Text measured in user-perceived characters (grapheme clusters), so that
// a cut never splits an emoji, a flag or a letter with its marks.
namespace Graphemes {

// The first `count` user-perceived characters of `text`.
QString prefix(const QString& text, int count);

}  // namespace Graphemes
