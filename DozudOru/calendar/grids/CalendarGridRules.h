#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "l10n/engine/Formatter.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtGui/QColor>

// Small pure rules the calendar grids share.
namespace CalendarGridRules {

// The text with its first character upper-cased and the rest unchanged.
QString capitalizedFirst(const QString& text);

// The seven short weekday names of the formatter's language as column heads
// ("Пн", "Mon"), beginning with `firstWeekday` (1 = Sunday … 7 = Saturday);
// a weekday out of range leaves Sunday first.
QStringList weekdayHeaderSymbols(const L10n::Formatter& formatter, int firstWeekday);

// Entries under their item id, each list in input order.
QHash<QString, QList<CalendarEntry>> entriesByItem(const QList<CalendarEntry>& entries);

// The text a dragged calendar entry carries, and the key it names.
QString dragPayload(const CalendarEntry& entry);
std::optional<QString> draggedKey(const QString& payload);

// A clock time as the grids show it, and a range of two ("09:00–10:30"):
// the one place the grids format times of day.
QString clockText(const QTime& time);
QString clockRange(const QTime& from, const QTime& to);

// What an entry's element says of it to assistive technologies: completed
// or not.
QString statusText(bool done);

// The hour ruler's label of an hour, "07:00", the same in every language:
// the ruler is a scale, read at a glance, not a time in a sentence.
QString hourLabel(int hour);

// The colour at a share of its opacity.
QColor faded(QColor color, double opacity);

// The platform's standard blue, teal and purple.
QColor systemBlue();
QColor systemTeal();
QColor systemPurple();

} // namespace CalendarGridRules
