#include "l10n/engine/SystemDates.h"

#include "l10n/engine/FormatTexts.h"
#include "l10n/engine/IcuLocale.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace L10n {
namespace system_dates {

enum class Field { none, weekday, day, month, year };

// A piece of a Qt date format: a run of one pattern letter, or the literal
// text (quotes kept) between two runs.
struct Piece {
    Field field = Field::none;
    QString text;
};

Field fieldOf(const QString& run)
{
    switch (run.front().unicode()) {
    case 'd':
        return run.size() >= 3 ? Field::weekday : Field::day;
    case 'M':
        return Field::month;
    case 'y':
        return Field::year;
    default:
        return Field::none;
    }
}

QList<Piece> piecesOf(const QString& format)
{
    QList<Piece> pieces;
    const auto literal = [&pieces](QChar c) {
        if (pieces.isEmpty() || pieces.last().field != Field::none)
            pieces.append(Piece{});
        pieces.last().text += c;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            // A quoted text, up to its closing quote, stays as it is.
            qsizetype end = format.indexOf(u'\'', i + 1);
            end = end < 0 ? format.size() - 1 : end;
            for (qsizetype k = i; k <= end; ++k)
                literal(format.at(k));
            i = end + 1;
            continue;
        }
        if (c == u'd' || c == u'M' || c == u'y') {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == c)
                ++end;
            const QString run = format.mid(i, end - i);
            pieces.append(Piece{fieldOf(run), run});
            i = end;
            continue;
        }
        literal(c);
        ++i;
    }
    return pieces;
}

// The fields asked for, each preceded by the text that stands before it in
// the whole format; text after the last field follows it only when that
// field is kept ("г." after a Russian year).
QString reduced(const QList<Piece>& pieces, const QList<Field>& kept, bool shortWeekday, bool shortMonth)
{
    QString out;
    QString separator;
    bool lastKept = false;
    for (const Piece& piece : pieces) {
        if (piece.field == Field::none) {
            separator = piece.text;
            continue;
        }
        lastKept = kept.contains(piece.field);
        if (lastKept) {
            QString run = piece.text;
            if (shortMonth && piece.field == Field::month && run.size() > 3)
                run = QStringLiteral("MMM");
            if (shortWeekday && piece.field == Field::weekday)
                run = QStringLiteral("ddd");
            out += (out.isEmpty() ? QString() : separator) + run;
        }
        separator.clear();
    }
    if (lastKept)
        out += separator;
    return out;
}

// The locale's short clock without seconds: most short formats have none,
// but the C locale's ("HH:mm:ss") does.
QString shortClock(const QLocale& locale)
{
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

// The locale's own pattern for a set of fields (an ICU skeleton such as
// "yMMMM"), which Qt cannot derive from its whole formats: a month standing
// alone with its year, a day joined to its time ("December 18 at 9:05 AM").
// Making a pattern generator is slow, so each pattern is kept once made.
icu::UnicodeString patternOf(const icu::Locale& locale, const char* skeleton)
{
    static QMutex guard;
    static QHash<QByteArray, icu::UnicodeString> made;
    const QByteArray key = QByteArray(locale.getName()) + '|' + skeleton;
    const QMutexLocker lock(&guard);
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    icu::UnicodeString pattern =
        U_SUCCESS(status) ? generator->getBestPattern(icu::UnicodeString(skeleton), status) : icu::UnicodeString();
    if (U_FAILURE(status))
        pattern.remove();
    made.insert(key, pattern);
    return pattern;
}

}  // namespace system_dates

SystemDates::SystemDates() : SystemDates(QLocale::system()) {}

SystemDates::SystemDates(const QLocale& locale, const QTimeZone& zone)
    : m_locale(locale), m_zone(zone.isValid() ? zone : QTimeZone::utc())
{
}

QDate SystemDates::dateOf(const QDateTime& instant) const
{
    return instant.toTimeZone(m_zone).date();
}

QString SystemDates::time(const QTime& time) const
{
    return m_locale.toString(time, system_dates::shortClock(m_locale));
}

QString SystemDates::time(const QDateTime& instant) const
{
    return time(instant.toTimeZone(m_zone).time());
}

QString SystemDates::numericDateTime(const QDateTime& instant) const
{
    const QDateTime local = instant.toTimeZone(m_zone);
    return m_locale.toString(local.date(), QLocale::ShortFormat) + u' ' + time(local.time());
}

QString SystemDates::weekdayDayMonth(const QDate& date) const
{
    return format(date, {.weekday = true, .month = true});
}

QString SystemDates::shortWeekdayDayMonth(const QDate& date) const
{
    return format(date, {.weekday = true, .month = true, .shortWeekday = true});
}

QString SystemDates::weekdayDay(const QDate& date) const
{
    return format(date, {.weekday = true, .shortWeekday = true});
}

QString SystemDates::dayMonth(const QDate& date, bool withYear) const
{
    return format(date, {.month = true, .year = withYear, .shortMonth = true});
}

QString SystemDates::longDate(const QDate& date, bool withYear) const
{
    return format(date, {.month = true, .year = withYear});
}

QString SystemDates::fullDate(const QDate& date) const
{
    return m_locale.toString(date, QLocale::LongFormat);
}

QString SystemDates::monthYear(const QDateTime& instant) const
{
    return fromSkeleton(instant, "yMMMM");
}

QString SystemDates::abbreviatedDateTime(const QDateTime& instant) const
{
    return dayMonth(dateOf(instant), true) + QStringLiteral(", ") + time(instant);
}

QString SystemDates::dayMonthTime(const QDateTime& instant, bool abbreviated) const
{
    return fromSkeleton(instant, abbreviated ? "MMMdjmm" : "MMMMdjmm");
}

QString SystemDates::relative(const QDateTime& moment, const QDateTime& now) const
{
    const QString language = FormatTexts::languageOf(m_locale);
    if (const std::optional<QString> words = FormatTexts::relative(moment, now, m_zone, language, m_locale))
        return *words;
    // Further off it stays relative, in weeks, months and years.
    return FormatTexts::relativeFar(moment, now, m_zone, language, m_locale);
}

QString SystemDates::capitalizedFirst(const QString& text) const
{
    if (text.isEmpty())
        return text;
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return m_locale.toUpper(text.left(first)) + text.mid(first);
}

QString SystemDates::format(const QDate& date, const Fields& fields) const
{
    using system_dates::Field;
    QList<Field> kept{Field::day};
    if (fields.weekday)
        kept.append(Field::weekday);
    if (fields.month)
        kept.append(Field::month);
    if (fields.year)
        kept.append(Field::year);
    const QString pattern = system_dates::reduced(system_dates::piecesOf(m_locale.dateFormat(QLocale::LongFormat)), kept,
                                                  fields.shortWeekday, fields.shortMonth);
    return m_locale.toString(date, pattern);
}

QString SystemDates::fromSkeleton(const QDateTime& instant, const char* skeleton) const
{
    const icu::Locale locale = IcuLocale::of(m_locale);
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(system_dates::patternOf(locale, skeleton), locale, status);
    if (U_FAILURE(status))
        return numericDateTime(instant);
    // The wall clock of this zone, written as if it were UTC: ICU then
    // needs no zone of its own.
    const QDateTime local = instant.toTimeZone(m_zone);
    formatter.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString out;
    formatter.format(UDate(QDateTime(local.date(), local.time(), QTimeZone::utc()).toMSecsSinceEpoch()), out);
    return IcuLocale::text(out);
}

} // namespace L10n
