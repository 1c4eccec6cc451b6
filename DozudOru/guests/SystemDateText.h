#pragma once

#include "l10n/engine/LocalePatterns.h"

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

// `complete` is the long date with its weekday: "Friday, December 18, 2026".
using Style = L10n::LocalePatterns::DateLength;

QString date(const QDateTime& instant, Style style, const QLocale& locale = QLocale::system());
// The locale's short clock: "9:05 AM", "09:05".
QString time(const QDateTime& instant, const QLocale& locale = QLocale::system());
// The date, the locale's words between a date of that style and a time,
// and the short clock: "December 18, 2026 at 9:05 AM", "Dec 18, 2026,
// 9:05 AM", "18 декабря 2026 г. в 09:05".
QString dateTime(const QDateTime& instant, Style style, const QLocale& locale = QLocale::system());
// The words `locale` puts between a date of `style` and its short time:
// " at " or ", " in English, " в " or ", " in Russian, ", " in Kazakh.
QString join(const QLocale& locale, Style style);

}  // namespace SystemDateText
