#include "ZazorKit/tasks/LinkDetector.h"

#include <QtCore/QRegularExpression>

namespace link_detector {

// Characters that end a sentence rather than an address.
bool isTrailing(const QString& candidate)
{
    const QChar last = candidate.back();
    if (QStringLiteral(".,;:!?'*_~").contains(last))
        return true;
    if (last == u')')
        return candidate.count(u'(') < candidate.count(u')');
    if (last == u']')
        return candidate.count(u'[') < candidate.count(u']');
    return false;
}

} // namespace link_detector

QList<LinkDetector::Match> LinkDetector::find(const QString& text)
{
    static const QRegularExpression address(
        QStringLiteral("\\b(?:[a-z][a-z0-9+.\\-]*://|www\\.)[^\\s<>\"«»“”„]+"),
        QRegularExpression::CaseInsensitiveOption);
    QList<Match> matches;
    auto it = address.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch found = it.next();
        QString candidate = found.captured(0);
        while (!candidate.isEmpty() && link_detector::isTrailing(candidate))
            candidate.chop(1);
        const bool schemeless = candidate.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
        const QUrl url(schemeless ? QStringLiteral("http://") + candidate : candidate,
                       QUrl::TolerantMode);
        if (candidate.isEmpty() || !url.isValid() || url.host().isEmpty())
            continue;
        matches.append({found.capturedStart(0), candidate.size(), url});
    }
    return matches;
}
