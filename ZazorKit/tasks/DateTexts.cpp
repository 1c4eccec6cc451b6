/*
 * Writes times, dates and weekday names by first turning the instant into the calendar's wall
 * clock and then handing that to the locale, so the zone comes from one argument and the wording
 * from the other.
 */
#include "ZazorKit/tasks/DateTexts.h"

namespace date_texts {

// Whether the locale writes the month before the day, read from its long
// date format once the weekday is taken out of it.
bool monthFirst(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The four-letter form goes first: removing ddd from dddd would leave a single d, which would
    // then be read as the day.
    format.remove(QStringLiteral("dddd"));
    format.remove(QStringLiteral("ddd"));
    const qsizetype month = format.indexOf(u'M');
    const qsizetype day = format.indexOf(u'd');
    return month >= 0 && day >= 0 && month < day;
}

} // namespace date_texts

QString DateTexts::shortTime(const QDateTime& instant, const Calendar& calendar,
                             const QLocale& locale)
{
    return locale.toString(calendar.time(instant), QLocale::ShortFormat);
}

QString DateTexts::dayMonth(const QDateTime& instant, const Calendar& calendar,
                            const QLocale& locale, bool fullMonth)
{
    const QString month = fullMonth ? QStringLiteral("MMMM") : QStringLiteral("MMM");
    const QString format = date_texts::monthFirst(locale) ? month + QStringLiteral(" d")
                                                          : QStringLiteral("d ") + month;
    return locale.toString(calendar.date(instant), format);
}

QString DateTexts::shortWeekday(const QDateTime& instant, const Calendar& calendar,
                                const QLocale& locale)
{
    // QLocale::dayName counts Monday as 1, as QDate::dayOfWeek does, so Calendar::weekday, with
    // Sunday as 1, would not fit here.
    return locale.dayName(calendar.date(instant).dayOfWeek(), QLocale::ShortFormat);
}

QString DateTexts::capitalisedWords(const QString& text, const QLocale& locale)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        out += wordStart && c.isLetter() ? locale.toUpper(QString(c)) : QString(c);
        // An apostrophe or a digit does not end a word: don't becomes Don't, and 14th stays as it
        // is.
        wordStart = !c.isLetterOrNumber() && c != QLatin1Char('\'') && c != QChar(0x2019);
    }
    return out;
}
