/*
 * Extracts the web links of a text and prepares a note for display. Both paths accept a link only
 * through the same scheme, host and credentials check. A note passes through three steps whose
 * order matters: list markers become bullets, inline markdown is read, and then links are removed
 * or added by their positions in the resulting text.
 */
#include "ZazorKit/tasks/ItemText.h"

#include "ZazorKit/tasks/InlineMarkdown.h"
#include "ZazorKit/tasks/LinkDetector.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

bool ItemText::isSafeWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty() && url.userName().isEmpty() && url.password().isEmpty();
}

QList<QUrl> ItemText::links(const QString& text)
{
    QList<QUrl> result;
    QSet<QUrl> seen;
    for (const LinkDetector::Match& match : LinkDetector::find(text)) {
        if (isSafeWebLink(match.url) && !seen.contains(match.url)) {
            seen.insert(match.url);
            result.append(match.url);
        }
    }
    return result;
}

StyledText ItemText::note(const QString& note)
{
    // Multiline mode lets ^ match at each line's start. The captured indent is put back, so "  -
    // milk" becomes "  • milk" and nesting stays visible.
    static const QRegularExpression bullet(QStringLiteral("^([ \\t]*)[-+*] "),
                                           QRegularExpression::MultilineOption);
    QString bulleted = note;
    bulleted.replace(bullet, QStringLiteral("\\1\u2022 "));
    StyledText styled = InlineMarkdown::read(bulleted);

    // Unsafe links lose their link, then plain addresses get one (replacing
    // any link already there).
    QList<StyledText::LinkRange> changes;
    // Runs carry no offset of their own here, so the start is summed from the lengths of the runs
    // before it.
    qsizetype position = 0;
    for (const StyledText::Run& run : styled.runs()) {
        if (run.link && !isSafeWebLink(*run.link))
            changes.append({position, run.text.size(), std::nullopt});
        position += run.text.size();
    }
    // Addresses are searched in the styled text, not in the note: reading markdown drops markers,
    // which would shift the positions.
    for (const LinkDetector::Match& match : LinkDetector::find(styled.text())) {
        if (isSafeWebLink(match.url))
            changes.append({match.start, match.length, match.url});
    }
    styled.setLinks(changes);
    return styled;
}
