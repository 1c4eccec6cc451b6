/*
 * Cuts or checks text by grapheme cluster; both functions trim first and then measure the same
 * first character.
 */
#include "ZazorKit/tasks/SpaceIcon.h"

#include <QtCore/QTextBoundaryFinder>

namespace space_icon {

// The length of the first user-perceived character of a non-empty text.
qsizetype firstCharacterLength(const QString& text)
{
    // Lengths are in UTF-16 units, so a single emoji often measures 2 or more; testing for a size
    // of 1 would reject it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? end : text.size();
}

} // namespace space_icon

std::optional<QString> SpaceIcon::normalized(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.left(space_icon::firstCharacterLength(trimmed));
}

bool SpaceIcon::isValid(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && space_icon::firstCharacterLength(trimmed) == trimmed.size();
}
