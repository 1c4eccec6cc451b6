#include "l10n/engine/FormatTexts.h"

#include "l10n/engine/L10n.h"

#include <array>
#include <cmath>

namespace L10n::FormatTexts {
namespace format_texts {

using namespace Qt::StringLiterals;

// A counted text: the catalogue writes its number in plain digits, which
// give way to the locale's own where it has others.
QString counted(const QString& language, QStringView name, qint64 n, const QLocale& numbers)
{
    QString written = text(language, name, {{u"n"_s, Argument::number(n)}});
    const QString plain = QString::number(n);
    const QString own = numbers.toString(n);
    return own == plain ? written : written.replace(plain, own);
}

// One number of a size: a decimal under ten, whole above, with the
// locale's separator ("1.5", "1,5", "48").
QString sizeNumber(double value, const QLocale& numbers)
{
    if (value < 9.95) {
        const double tenths = std::round(value * 10) / 10;
        if (tenths != std::floor(tenths))
            return numbers.toString(tenths, 'f', 1);
        return numbers.toString(qint64(tenths));
    }
    return numbers.toString(qint64(std::round(value)));
}

} // namespace format_texts

using namespace Qt::StringLiterals;

QString languageOf(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::English:
        return u"en"_s;
    case QLocale::Russian:
        return u"ru"_s;
    case QLocale::Kazakh:
        return u"kk"_s;
    default:
        return L10n::locale();
    }
}

QString text(const QString& language, QStringView name, const Arguments& arguments)
{
    const detail::Snapshot current = detail::snapshot();
    const Overrides none;
    return string(u"format."_s + name.toString(), arguments, language,
                  current.locale == language ? current.overrides : none);
}

// QLocale has no relative time ("5 minutes ago", "in 2 hours"): the
// catalogue's texts give its words in each language.
std::optional<QString> relative(const QDateTime& moment, const QDateTime& now, const QTimeZone& zone,
                                const QString& language, const QLocale& numbers)
{
    using format_texts::counted;
    const qint64 seconds = now.secsTo(moment);
    const qint64 distance = seconds < 0 ? -seconds : seconds;
    const bool past = seconds < 0;
    if (distance < 60)
        return text(language, u"justNow");
    if (distance < 3600) {
        const qint64 minutes = distance / 60;
        return counted(language, past ? u"minutesAgo" : u"inMinutes", minutes, numbers);
    }
    const qint64 days = now.toTimeZone(zone).date().daysTo(moment.toTimeZone(zone).date());
    if (days == 0)
        return counted(language, past ? u"hoursAgo" : u"inHours", distance / 3600, numbers);
    // The words stand inside a sentence: "yesterday", not "Yesterday".
    const QLocale words(language);
    if (days == -1)
        return words.toLower(text(language, u"yesterday"));
    if (days == 1)
        return words.toLower(text(language, u"tomorrow"));
    if (days > -7 && days < 7)
        return past ? counted(language, u"daysAgo", -days, numbers) : counted(language, u"inDays", days, numbers);
    return std::nullopt;
}

namespace format_texts {

// Whole months from `from` to a later `to`: a month counts once its day is
// reached (the 31st reaches a shorter month's last day).
qint64 wholeMonths(const QDate& from, const QDate& to)
{
    qint64 months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    if (months > 0 && from.addMonths(int(months)) > to)
        --months;
    return months;
}

} // namespace format_texts

QString relativeFar(const QDateTime& moment, const QDateTime& now, const QTimeZone& zone, const QString& language,
                    const QLocale& numbers)
{
    using format_texts::counted;
    const QDate day = moment.toTimeZone(zone).date();
    const QDate today = now.toTimeZone(zone).date();
    const bool past = day < today;
    const QDate from = past ? day : today;
    const QDate to = past ? today : day;
    const qint64 months = format_texts::wholeMonths(from, to);
    // One unit back or ahead has its name, more are counted.
    const auto say = [&](qint64 count, QStringView last, QStringView next, QStringView ago, QStringView in) {
        if (count == 1)
            return text(language, past ? last : next);
        return counted(language, past ? ago : in, count, numbers);
    };
    if (months >= 12)
        return say(months / 12, u"lastYear", u"nextYear", u"yearsAgo", u"inYears");
    if (months >= 1)
        return say(months, u"lastMonth", u"nextMonth", u"monthsAgo", u"inMonths");
    return say(std::max<qint64>(from.daysTo(to) / 7, 1), u"lastWeek", u"nextWeek", u"weeksAgo", u"inWeeks");
}

// QLocale's formattedDataSize writes its units in English only ("kB"): the
// catalogue's texts give them in each language.
QString fileSize(qint64 bytes, const QString& language, const QLocale& numbers)
{
    if (bytes < 1000)
        return format_texts::counted(language, u"bytes", std::max<qint64>(bytes, 0), numbers);
    const std::array<QStringView, 4> units{u"kilobytes", u"megabytes", u"gigabytes", u"terabytes"};
    double value = double(bytes) / 1000;
    std::size_t unit = 0;
    // 999,960 bytes round to "1000 KB": that is "1 MB".
    while (unit + 1 < units.size() && value >= 999.5) {
        value /= 1000;
        ++unit;
    }
    return text(language, units[unit],
                {{u"size"_s, Argument::text(format_texts::sizeNumber(value, numbers))}});
}

} // namespace L10n::FormatTexts
