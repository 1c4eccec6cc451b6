#include "ZazorKit/tasks/ItemText.h"

#include "ZazorKit/tasks/InlineMarkdown.h"
#include "ZazorKit/tasks/LinkDetector.h"

#include <QtCore/QRegularExpression>

bool ItemText::isSafeWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty() && url.userName().isEmpty() && url.password().isEmpty();
}

QList<QUrl> ItemText::links(const QString& text)
{
    QList<QUrl> result;
    for (const LinkDetector::Match& match : LinkDetector::find(text)) {
        if (isSafeWebLink(match.url) && !result.contains(match.url))
            result.append(match.url);
    }
    return result;
}

StyledText ItemText::note(const QString& note)
{
    static const QRegularExpression bullet(QStringLiteral("^([ \\t]*)[-+*] "),
                                           QRegularExpression::MultilineOption);
    QString bulleted = note;
    bulleted.replace(bullet, QStringLiteral("\\1\u2022 "));
    StyledText styled = InlineMarkdown::read(bulleted);

    qsizetype position = 0;
    const QList<StyledText::Run> runs = styled.runs();
    for (const StyledText::Run& run : runs) {
        if (run.link && !isSafeWebLink(*run.link))
            styled.setLink(position, run.text.size(), std::nullopt);
        position += run.text.size();
    }
    for (const LinkDetector::Match& match : LinkDetector::find(styled.text())) {
        if (isSafeWebLink(match.url))
            styled.setLink(match.start, match.length, match.url);
    }
    return styled;
}
