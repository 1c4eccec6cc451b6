#include "l10n/engine/LocalePatterns.h"

#include "l10n/engine/IcuLocale.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace L10n::LocalePatterns {
namespace {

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

icu::UnicodeString patternOf(icu::DateFormat* made)
{
    const std::unique_ptr<icu::DateFormat> format(made);
    icu::UnicodeString pattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get()))
        simple->toPattern(pattern);
    return pattern;
}

icu::DateFormat::EStyle icuStyle(DateLength length)
{
    switch (length) {
    case DateLength::complete:
        return icu::DateFormat::kFull;
    case DateLength::full:
        return icu::DateFormat::kLong;
    case DateLength::abbreviated:
        return icu::DateFormat::kMedium;
    case DateLength::numeric:
        return icu::DateFormat::kShort;
    }
    return icu::DateFormat::kMedium;
}

// The locale's pattern for a date and a time is the date's, the words
// between and the time's; the words, quoted as a pattern quotes them, are
// read as a pattern of no fields.
QString wordsBetween(const icu::Locale& locale, DateLength length)
{
    using icu::DateFormat;
    const QString comma = QStringLiteral(", ");
    const DateFormat::EStyle dateStyle = icuStyle(length);
    const icu::UnicodeString both = patternOf(DateFormat::createDateTimeInstance(dateStyle, DateFormat::kShort, locale));
    const icu::UnicodeString date = patternOf(DateFormat::createDateInstance(dateStyle, locale));
    const icu::UnicodeString time = patternOf(DateFormat::createTimeInstance(DateFormat::kShort, locale));
    if (date.isEmpty() || time.isEmpty() || both.length() <= date.length() + time.length() || !both.startsWith(date)
        || !both.endsWith(time))
        return comma;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString between(both, date.length(), both.length() - date.length() - time.length());
    const icu::SimpleDateFormat words(between, locale, status);
    icu::UnicodeString out;
    if (U_SUCCESS(status))
        words.format(UDate(0), out);
    return U_FAILURE(status) || out.isEmpty() ? comma : IcuLocale::text(out);
}

} // namespace

QString dateFields(const QLocale& locale, const DateFields& fields)
{
    QList<Field> kept{Field::day};
    if (fields.weekday)
        kept.append(Field::weekday);
    if (fields.month)
        kept.append(Field::month);
    if (fields.year)
        kept.append(Field::year);
    return reduced(piecesOf(locale.dateFormat(QLocale::LongFormat)), kept, fields.shortWeekday, fields.shortMonth);
}

QString weekdayDay(const QLocale& locale)
{
    return dateFields(locale, {.weekday = true, .shortWeekday = true});
}

QString shortClock(const QLocale& locale)
{
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

QString fromSkeleton(const QLocale& locale, const QDateTime& wallClock, const char* skeleton)
{
    const icu::Locale icuLocale = IcuLocale::of(locale);
    const icu::UnicodeString pattern = patternOf(icuLocale, skeleton);
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(pattern, icuLocale, status);
    if (pattern.isEmpty() || U_FAILURE(status))
        return {};
    // The wall clock written as if it were UTC: ICU then needs no zone of
    // its own.
    formatter.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString out;
    formatter.format(
        UDate(QDateTime(wallClock.date(), wallClock.time(), QTimeZone::utc()).toMSecsSinceEpoch()), out);
    return IcuLocale::text(out);
}

QString monthYear(const QLocale& locale, const QDate& date)
{
    return fromSkeleton(locale, QDateTime(date, QTime(0, 0)), "yMMMM");
}

// Three formatters are made to find the words: each locale and length's
// are found once.
QString dateTimeJoin(const QLocale& locale, DateLength length)
{
    static QMutex guard;
    static QHash<QString, QString> found;
    const QString key = locale.bcp47Name() + u'/' + QString::number(int(length));
    const QMutexLocker lock(&guard);
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    return *found.insert(key, wordsBetween(IcuLocale::of(locale), length));
}

} // namespace L10n::LocalePatterns
