#include "DozudOru/itemcard/CardDates.h"

#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>

namespace CardDates {

QString date(const QDateTime& instant)
{
    const Calendar calendar = Calendar::current();
    return L10n::formattingLocale().toString(calendar.date(instant), QStringLiteral("d MMM yyyy"));
}

QString time(const QDateTime& instant)
{
    const Calendar calendar = Calendar::current();
    return L10n::formattingLocale().toString(calendar.time(instant), QLocale::ShortFormat);
}

QString dateTime(const QDateTime& instant)
{
    return date(instant) + QStringLiteral(", ") + time(instant);
}

}  // namespace CardDates
