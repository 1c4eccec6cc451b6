#include "DozudOru/calendar/busy/SpanLabel.h"

#include "l10n/engine/SystemDates.h"

QString SpanLabel::of(const QDateTime& start, const QDateTime& end, const QLocale& locale)
{
    // The comma after the day is the chips' own, whatever the locale puts
    // between a date and a time.
    const L10n::SystemDates dates(locale);
    return dates.weekdayDay(dates.dateOf(start)) + QStringLiteral(", ") + dates.time(start) + QChar(0x2013)
           + dates.time(end);
}

QString SpanLabel::of(const CircleBusyMath::Span& span, const QLocale& locale)
{
    return of(span.start, span.end, locale);
}
