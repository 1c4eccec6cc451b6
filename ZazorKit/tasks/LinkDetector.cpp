#include "ZazorKit/tasks/LinkDetector.h"

#include <QtCore/QRegularExpression>

namespace link_detector {

// The length of an address without the characters after it that end a
// sentence rather than the address: closing punctuation, and closing
// brackets that open nowhere in it. The brackets are counted once and the
// counts follow each character dropped.
qsizetype trimmedLength(QStringView candidate)
{
    qsizetype unopenedRound = candidate.count(u')') - candidate.count(u'(');
    qsizetype unopenedSquare = candidate.count(u']') - candidate.count(u'[');
    qsizetype length = candidate.size();
    for (; length > 0; --length) {
        const QChar last = candidate[length - 1];
        if (last == u')' && unopenedRound > 0)
            --unopenedRound;
        else if (last == u']' && unopenedSquare > 0)
            --unopenedSquare;
        else if (!QStringView(u".,;:!?'*_~").contains(last))
            break;
    }
    return length;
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
        const QString candidate = found.captured(0).left(link_detector::trimmedLength(found.capturedView(0)));
        const bool schemeless = candidate.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
        const QUrl url(schemeless ? QStringLiteral("http://") + candidate : candidate,
                       QUrl::TolerantMode);
        if (candidate.isEmpty() || !url.isValid() || url.host().isEmpty())
            continue;
        matches.append({found.capturedStart(0), candidate.size(), url});
    }
    return matches;
}
