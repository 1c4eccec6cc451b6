#include "DozudOru/calendar/busy/SpanLabel.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>

QString SpanLabel::of(const QDateTime& start, const QDateTime& end)
{
    const QLocale locale = L10n::formattingLocale();
    const QDateTime localStart = start.toLocalTime();
    return locale.toString(localStart, QStringLiteral("ddd d")) + QStringLiteral(", ")
           + locale.toString(localStart.time(), QLocale::ShortFormat) + QChar(0x2013)
           + locale.toString(end.toLocalTime().time(), QLocale::ShortFormat);
}

QString SpanLabel::of(const CircleBusyMath::Span& span)
{
    return of(span.start, span.end);
}
