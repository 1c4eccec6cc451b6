/*
 * Finds web and mail addresses in a text and appends the text to a styled one as alternating plain
 * and linked runs. The hits of both kinds are merged by addresses into one list, ordered by start
 * and with no mail hit overlapping a web one, and append then walks that list with a single
 * cursor.
 */
#include "DozudOru/talk/text/TalkTextLinks.h"

#include "ZazorKit/tasks/LinkDetector.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace talk_text_links {

struct Found {
    qsizetype start = 0;
    qsizetype length = 0;
    QString link;
};

QList<Found> mailAddresses(const QString& text)
{
    static const QRegularExpression address(
        QStringLiteral("(?<![\\w.%+\\-@/])[\\w.%+\\-]+@[\\w\\-]+(?:\\.[\\w\\-]+)*\\.[A-Za-z]{2,}\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<Found> found;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found.append({match.capturedStart(), match.capturedLength(), QStringLiteral("mailto:") + match.captured()});
    }
    return found;
}

// Web addresses first; a mail address inside one of them is part of it.
// Typed addresses of other schemes stay text: the program's own (a mention)
// are made only from the people a message names.
QList<Found> addresses(const QString& text)
{
    QList<Found> found;
    for (const LinkDetector::Match& match : LinkDetector::find(text)) {
        const QString scheme = match.url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            found.append({match.start, match.length, match.url.toString(QUrl::FullyEncoded)});
    }
    for (const Found& mail : mailAddresses(text)) {
        const bool inside = std::any_of(found.cbegin(), found.cend(), [&](const Found& web) {
            return mail.start < web.start + web.length && web.start < mail.start + mail.length;
        });
        if (!inside)
            found.append(mail);
    }
    // Mail hits were added last; out of order, the cursor in append would jump back and repeat
    // text.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.start < b.start; });
    return found;
}

}  // namespace talk_text_links

namespace TalkTextLinks {

void append(TalkStyledText& styled, const QString& text, bool bold, std::optional<QColor> colour)
{
    qsizetype cursor = 0;
    for (const talk_text_links::Found& address : talk_text_links::addresses(text)) {
        if (address.start > cursor)
            styled.append(text.mid(cursor, address.start - cursor), bold, colour);
        // The shown text stays as typed; only the link carries the encoded or "mailto:" form.
        styled.append(text.mid(address.start, address.length), bold, colour, address.link);
        cursor = address.start + address.length;
    }
    if (cursor < text.size())
        styled.append(text.mid(cursor), bold, colour);
}

}  // namespace TalkTextLinks
