#include "DozudOru/guests/SystemDateText.h"

#include <QtCore/QRegularExpression>

namespace SystemDateText {

namespace {

// The locale's long date pattern without its weekday field and the
// separator beside it ("dddd, MMMM d, yyyy" gives "MMMM d, yyyy").
QString pattern(const QLocale& locale, Style style)
{
    static const QRegularExpression weekday(QStringLiteral("^dddd[,\\s]*|[,\\s]*dddd$"));
    QString format = locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
    if (style == Style::abbreviated)
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
}

}  // namespace

QString date(const QDateTime& instant, Style style, const QLocale& locale)
{
    return locale.toString(instant.toLocalTime().date(), pattern(locale, style));
}

QString time(const QDateTime& instant, const QLocale& locale)
{
    return locale.toString(instant.toLocalTime().time(), QLocale::ShortFormat);
}

QString dateTime(const QDateTime& instant, Style style, const QLocale& locale)
{
    return date(instant, style, locale) + QStringLiteral(", ") + time(instant, locale);
}

}  // namespace SystemDateText
