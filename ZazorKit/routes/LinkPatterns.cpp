/*
 * Tests strings against fixed patterns, each compiled once on the first call of its function and
 * kept in a static. Every check goes through anchored() and matchesWhole(), so a match inside a
 * longer string is not enough.
 */
#include "ZazorKit/routes/LinkPatterns.h"

#include <QtCore/QRegularExpression>

namespace link_patterns {

// anchoredPattern() wraps the pattern in \A(?:...)\z: unlike "$", "\z" does
// not let a final line break through.
bool matchesWhole(const QRegularExpression& pattern, const QString& value)
{
    // The pattern must come from anchored(); hasMatch() alone would also accept a match in the
    // middle of the value.
    return pattern.match(value).hasMatch();
}

QRegularExpression anchored(const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
}

}  // namespace link_patterns

bool LinkPatterns::isRouteIdentifier(const QString& value)
{
    static const QRegularExpression pattern = link_patterns::anchored("[A-Za-z0-9-]{1,64}");
    return link_patterns::matchesWhole(pattern, value);
}

bool LinkPatterns::isCode(const QString& value)
{
    // Wider than a route identifier in its alphabet, as "_" is allowed; the length runs from 4 to
    // 128, so "abc" fails and "a_b1" passes.
    static const QRegularExpression pattern = link_patterns::anchored("[A-Za-z0-9_-]{4,128}");
    return link_patterns::matchesWhole(pattern, value);
}

bool LinkPatterns::isGameRoom(const QString& value)
{
    static const QRegularExpression pattern = link_patterns::anchored("[a-f0-9]{24}");
    return link_patterns::matchesWhole(pattern, value);
}

bool LinkPatterns::isGameInvitationToken(const QString& value)
{
    static const QRegularExpression pattern = link_patterns::anchored("[A-Za-z0-9_-]{43}");
    return link_patterns::matchesWhole(pattern, value);
}

bool LinkPatterns::isChatInvitationToken(const QString& value)
{
    static const QRegularExpression pattern = link_patterns::anchored("[a-f0-9]{64}");
    return link_patterns::matchesWhole(pattern, value);
}
