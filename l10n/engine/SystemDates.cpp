#include "l10n/engine/SystemDates.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>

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
QString reduced(const QList<Piece>& pieces, const QList<Field>& kept, bool abbreviated)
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
            if (abbreviated && piece.field == Field::month && run.size() > 3)
                run = QStringLiteral("MMM");
            if (abbreviated && piece.field == Field::weekday)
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

}  // namespace system_dates

SystemDates::SystemDates() : SystemDates(QLocale::system()) {}

SystemDates::SystemDates(const QLocale& locale, const QTimeZone& zone)
    : m_locale(locale), m_zone(zone.isValid() ? zone : QTimeZone::utc())
{
}

QString SystemDates::fileSize(qint64 bytes) const
{
    const QString language = QLocale::languageToCode(m_locale.language());
    const bool catalogued = language == u"en" || language == u"ru" || language == u"kk";
    return Formatter::fileSize(bytes, catalogued ? language : L10n::locale(), m_locale);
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
    return format(date, true, true, false, false);
}

QString SystemDates::weekdayDay(const QDate& date) const
{
    return format(date, true, false, false, true);
}

QString SystemDates::dayMonth(const QDate& date, bool withYear) const
{
    return format(date, false, true, withYear, true);
}

QString SystemDates::longDate(const QDate& date, bool withYear) const
{
    return format(date, false, true, withYear, false);
}

QString SystemDates::abbreviatedDateTime(const QDateTime& instant) const
{
    return dayMonth(dateOf(instant), true) + QStringLiteral(", ") + time(instant);
}

QString SystemDates::capitalizedFirst(const QString& text) const
{
    if (text.isEmpty())
        return text;
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return m_locale.toUpper(text.left(first)) + text.mid(first);
}

QString SystemDates::format(const QDate& date, bool weekday, bool month, bool year, bool abbreviated) const
{
    using system_dates::Field;
    QList<Field> kept{Field::day};
    if (weekday)
        kept.append(Field::weekday);
    if (month)
        kept.append(Field::month);
    if (year)
        kept.append(Field::year);
    const QString pattern = system_dates::reduced(system_dates::piecesOf(m_locale.dateFormat(QLocale::LongFormat)), kept,
                                                  abbreviated);
    return m_locale.toString(date, pattern);
}

} // namespace L10n
