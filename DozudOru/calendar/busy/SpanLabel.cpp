#include "DozudOru/calendar/busy/SpanLabel.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"


QString SpanLabel::of(const QDateTime& start, const QDateTime& end)
{
    const L10n::Formatter formatter;
    const QDate day = formatter.dateOf(start);
    return formatter.weekdayName(day.dayOfWeek(), L10n::Formatter::Length::abbreviated) + u' ' + formatter.number(day.day())
           + QStringLiteral(", ") + formatter.time(start) + QChar(0x2013) + formatter.time(end);
}

QString SpanLabel::of(const CircleBusyMath::Span& span)
{
    return of(span.start, span.end);
}
