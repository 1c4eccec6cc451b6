#include "ZazorKit/text/Graphemes.h"

#include <QtCore/QTextBoundaryFinder>

namespace Graphemes {

QString prefix(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        end = finder.toNextBoundary();
        if (end < 0)
            return text;
    }
    return text.left(end);
}

}  // namespace Graphemes
