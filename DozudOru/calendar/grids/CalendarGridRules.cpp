/*
 * Small stateless helpers that the calendar grids call for weekday heads, clock texts, drag
 * payloads and colours. A drag payload is a prefix plus the entry's key: dragPayload() writes it
 * and draggedKey() takes it apart, so both depend on the same prefix.
 */
#include "DozudOru/calendar/grids/CalendarGridRules.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

namespace CalendarGridRules {

// What a dragged calendar entry's text begins with.
const QString payloadPrefix = QStringLiteral("zazor-calendar:");

QString capitalizedFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two code units.
    const qsizetype head = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(head).toUpper() + text.mid(head);
}

QStringList weekdayHeaderSymbols(const L10n::Formatter& formatter, int firstWeekday)
{
    QStringList names;
    // Sunday first, as the weekday numbers count.
    for (int isoDay : {7, 1, 2, 3, 4, 5, 6})
        names << formatter.weekdayName(isoDay, L10n::Formatter::Length::abbreviated, true);
    // Turns the Sunday-first list round to the wanted start: `firstWeekday` 2 gives d = 1, so
    // Sunday moves to the end and Monday leads. Values 1, 0 and 8 leave the list as it is.
    const int d = firstWeekday - 1;
    if (d <= 0 || d >= names.size())
        return names;
    return names.mid(d) + names.mid(0, d);
}

QHash<QString, QList<CalendarEntry>> entriesByItem(const QList<CalendarEntry>& entries)
{
    QHash<QString, QList<CalendarEntry>> grouped;
    for (const CalendarEntry& entry : entries)
        grouped[entry.itemId].append(entry);
    return grouped;
}

QString dragPayload(const CalendarEntry& entry)
{
    return payloadPrefix + entry.key;
}

std::optional<QString> draggedKey(const QString& payload)
{
    // Text without the prefix comes from some other drag and names no entry. The prefix alone
    // still yields a key, an empty one.
    if (!payload.startsWith(payloadPrefix))
        return std::nullopt;
    return payload.mid(payloadPrefix.size());
}

QString clockText(const QTime& time)
{
    return L10n::Formatter().time(time);
}

QString statusText(bool done)
{
    // Read by key: the texts are this element's value, not a sentence.
    return L10n::string(done ? QStringLiteral("calendar.statusDone") : QStringLiteral("calendar.statusOpen"));
}

QString clockRange(const QTime& from, const QTime& to)
{
    return L10n::Formatter().timeRange(from, to);
}

QString hourLabel(int hour)
{
    return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
}

QColor faded(QColor color, double opacity)
{
    // Scales the alpha the colour already has: 0.5 faded by 0.4 becomes 0.2.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QColor systemBlue()
{
    return {0x00, 0x7A, 0xFF};
}

QColor systemTeal()
{
    return {0x30, 0xB0, 0xC7};
}

QColor systemPurple()
{
    return {0xAF, 0x52, 0xDE};
}

} // namespace CalendarGridRules
