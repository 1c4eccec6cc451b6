/*
 * Derives a hue from the user id and copies service spans into the maths type.
 */
#include "DozudOru/calendar/busy/BusyPerson.h"

#include "api/schema/Schemas/BusySpan.h"

double BusyPerson::hueFor(const QString& userId)
{
    qint64 value = 7;
    // The remainder keeps value within 0–359: "ab" goes 7, 314, 112, and an empty id stays at 7.
    for (const char32_t scalar : userId.toUcs4())
        value = (value * 31 + qint64(scalar)) % 360;
    return double(value);
}

QList<CircleBusyMath::Span> BusyPerson::spansOf(const QList<Components::Schemas::BusySpan>& spans)
{
    QList<CircleBusyMath::Span> result;
    result.reserve(spans.size());
    for (const auto& span : spans)
        result.append({span.start, span.end});
    return result;
}
