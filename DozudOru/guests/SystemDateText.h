#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// Dates written in the desktop's own locale and time zone, for the screens
// whose dates follow the system's settings rather than the interface
// language: the expiry of a circle invitation and a guest's event page.
// QLocale's long date carries the weekday; these styles leave it out, as a
// date beside a time reads: "December 18, 2026", "Dec 18, 2026" (en_US),
// "18 декабря 2026 г.", "18 дек. 2026 г." (ru_RU).
namespace SystemDateText {

enum class Style { full, abbreviated };

QString date(const QDateTime& instant, Style style, const QLocale& locale = QLocale::system());
// The locale's short clock: "9:05 AM", "09:05".
QString time(const QDateTime& instant, const QLocale& locale = QLocale::system());
// The date, ", " and the short clock.
QString dateTime(const QDateTime& instant, Style style, const QLocale& locale = QLocale::system());

}  // namespace SystemDateText
