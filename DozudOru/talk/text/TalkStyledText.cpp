/*
 * Collects runs of styled text and writes them out as plain text or as HTML for Qt. In toHtml each
 * run is escaped before its tags are added, and isOpenableLink decides there whether the run's
 * link is written.
 */
#include "DozudOru/talk/text/TalkStyledText.h"

#include "DozudOru/talk/text/TalkMentions.h"

#include <QtCore/QUrl>

void TalkStyledText::append(const QString& text, bool bold, std::optional<QColor> colour, const QString& link)
{
    // Empty pieces add no run, so isEmpty stays true after appending nothing but empty text.
    if (!text.isEmpty())
        runs.append(Run{text, bold, std::move(colour), link});
}

void TalkStyledText::append(const TalkStyledText& other)
{
    runs.append(other.runs);
}

QString TalkStyledText::plain() const
{
    QString text;
    for (const Run& run : runs)
        text += run.text;
    return text;
}

QString TalkStyledText::toHtml() const
{
    QString html;
    for (const Run& run : runs) {
        QString piece = run.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (run.bold)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        // Both values go in through one arg call, so a "%1" or "%2" typed in the message is not
        // filled in.
        if (run.colour)
            piece = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(run.colour->name(), piece);
        if (!run.link.isEmpty() && isOpenableLink(run.link))
            piece = QStringLiteral("<a href=\"%1\" style=\"text-decoration:none\">%2</a>")
                        .arg(run.link.toHtmlEscaped(), piece);
        html += piece;
    }
    // HTML would fold repeated spaces into one; pre-wrap keeps them and still wraps long lines.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + html + QStringLiteral("</span>");
}

bool TalkStyledText::isOpenableLink(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == TalkMentions::scheme;
}
