/*
 * Forms a date by stepping months and then days from 1 January of the year.
 */
#include "ZazorKit/calendar/DayText.h"

#include "ZazorKit/tasks/NumberPieces.h"

#include <cstdlib>

std::optional<QDate> DayText::read(const QString& text)
{
    const QList<qint64> numbers = NumberPieces::read(text, u'-');
    if (numbers.size() != 3)
        return std::nullopt;
    const qint64 year = numbers[0];
    const qint64 month = numbers[1];
    const qint64 day = numbers[2];
    // These limits keep the casts to int below in range.
    if (std::abs(year) > 999999 || std::abs(month) > 100000 || std::abs(day) > 10000000)
        return std::nullopt;
    // "2025-2-30" goes to 1 February, then 29 days on to 2 March 2025.
    const QDate date = QDate(int(year), 1, 1).addMonths(int(month) - 1).addDays(day - 1);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}
