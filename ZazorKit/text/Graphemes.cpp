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

}  // namespace Graphemes
