/*
 * Searches text for words and formats a calendar day.
 */
#include "ZazorKit/assistant/LocalText.h"

namespace LocalText {

bool containsAny(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

QString dayText(const QDateTime& now, const Calendar& calendar, qint64 days)
{
    // If the shift yields no moment, the day of `now` is used; negative `days` go back.
    const QDate day = calendar.date(calendar.addingDays(days, now).value_or(now));
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

}  // namespace LocalText
