#pragma once

#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

// The one text form the result cards keep dates in, 2026-03-14T20:59:59Z
// (UTC, whole seconds), how such a text is read back, and the short due
// text of a draft card.
namespace ResultCardDates {

// Always 20 characters, whatever the device's zone.
QString isoDateTimeStyle(const QDateTime& instant);
// With or without fractional seconds, with "Z" or an offset; none for a
// text without a zone designator or anything else (also "").
std::optional<QDateTime> isoDate(const QString& text);

// A weekday within the current week (abbreviated with a time of day, wide
// without), else day and abbreviated month, with the time when the date has
// one, in the locale's own forms. A due date at 23:59 has no time of day.
QString dueText(const QDateTime& date, const QDateTime& now, const Calendar& calendar, const QLocale& locale);
// The same for the current date and calendar in the system's locale.
QString dueText(const QDateTime& date);

}  // namespace ResultCardDates
