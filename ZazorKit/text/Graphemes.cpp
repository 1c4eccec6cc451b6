/*
 * Walks Qt's grapheme boundaries to cut text; positions are UTF-16 offsets, so one step may cover
 * several units.
 */
#include "ZazorKit/text/Graphemes.h"

#include <QtCore/QTextBoundaryFinder>

namespace Graphemes {

QStringList split(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        result.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return result;
}

QString prefix(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        end = finder.toNextBoundary();
        // The text has fewer than `count` characters, so all of it is the prefix. A count of zero
        // gives an empty string.
        if (end < 0)
            return text;
    }
    return text.left(end);
}

}  // namespace Graphemes
