#include "DozudOru/guests/SystemDateText.h"

#include "l10n/engine/SystemDates.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <QtCore/QHash>

#include <memory>

namespace system_date_text {

icu::UnicodeString patternOf(icu::DateFormat* made)
{
    const std::unique_ptr<icu::DateFormat> format(made);
    icu::UnicodeString pattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get()))
        simple->toPattern(pattern);
    return pattern;
}

icu::DateFormat::EStyle icuStyle(SystemDateText::Style style)
{
    switch (style) {
    case SystemDateText::Style::complete: return icu::DateFormat::kFull;
    case SystemDateText::Style::full: return icu::DateFormat::kLong;
    case SystemDateText::Style::abbreviated: return icu::DateFormat::kMedium;
    }
    return icu::DateFormat::kMedium;
}

// The locale's pattern for a date and a time is the date's, the words
// between and the time's; the words, quoted as a pattern quotes them, are
// read as a pattern of no fields. A locale that puts the time first, or
// whose pattern does not read, joins with a comma.
QString wordsBetween(const QLocale& locale, SystemDateText::Style style)
{
    using icu::DateFormat;
    const QString comma = QStringLiteral(", ");
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale = icu::Locale::forLanguageTag(locale.bcp47Name().toStdString(), status);
    if (U_FAILURE(status))
        return comma;
    const DateFormat::EStyle dateStyle = icuStyle(style);
    const icu::UnicodeString both = patternOf(DateFormat::createDateTimeInstance(dateStyle, DateFormat::kShort, icuLocale));
    const icu::UnicodeString date = patternOf(DateFormat::createDateInstance(dateStyle, icuLocale));
    const icu::UnicodeString time = patternOf(DateFormat::createTimeInstance(DateFormat::kShort, icuLocale));
    if (date.isEmpty() || time.isEmpty() || both.length() <= date.length() + time.length() || !both.startsWith(date)
        || !both.endsWith(time))
        return comma;
    const icu::UnicodeString between(both, date.length(), both.length() - date.length() - time.length());
    const icu::SimpleDateFormat words(between, icuLocale, status);
    icu::UnicodeString out;
    words.format(UDate(0), out);
    if (U_FAILURE(status) || out.isEmpty())
        return comma;
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

}  // namespace system_date_text

namespace SystemDateText {

QString date(const QDateTime& instant, Style style, const QLocale& locale)
{
    const L10n::SystemDates dates(locale);
    const QDate day = dates.dateOf(instant);
    switch (style) {
    case Style::complete: return dates.fullDate(day);
    case Style::full: return dates.longDate(day);
    case Style::abbreviated: return dates.dayMonth(day, true);
    }
    return dates.dayMonth(day, true);
}

QString time(const QDateTime& instant, const QLocale& locale)
{
    return L10n::SystemDates(locale).time(instant);
}

QString dateTime(const QDateTime& instant, Style style, const QLocale& locale)
{
    return date(instant, style, locale) + join(locale, style) + time(instant, locale);
}

// Three formatters are made to find the words: each locale and style's
// are found once per thread.
QString join(const QLocale& locale, Style style)
{
    thread_local QHash<QString, QString> found;
    const QString key = locale.bcp47Name() + u'/' + QString::number(int(style));
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    return *found.insert(key, system_date_text::wordsBetween(locale, style));
}

}  // namespace SystemDateText
