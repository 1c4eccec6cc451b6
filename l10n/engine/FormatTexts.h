#pragma once

#include "l10n/engine/Argument.h"

#include <optional>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QTimeZone>

// The catalogue's "format." texts, the words QLocale lacks (relative times,
// the units of a size), in a given language and with the digits of a given
// locale. The interface language's formatter and the system locale's forms
// both write them here, so that their words and steps never drift apart.
namespace L10n::FormatTexts {

// The catalogue language whose words a locale reads: its own language when
// the catalogue has it, else the interface language.
QString languageOf(const QLocale& locale);

// A text of the "format." domain in `language`, with the interface's
// override texts when that language is the interface's.
QString text(const QString& language, QStringView name, const Arguments& arguments = {});

// How long ago or how soon `moment` is from `now`, days counted in `zone`:
// "just now" within a minute, then minutes, hours of the same day,
// "yesterday"/"tomorrow", days up to a week. Further off there is no word:
// the caller writes the day itself.
std::optional<QString> relative(const QDateTime& moment, const QDateTime& now, const QTimeZone& zone,
                                const QString& language, const QLocale& numbers);

// How long ago or how soon a `moment` further off than `relative` goes,
// in whole weeks, months or years of the calendar (the largest that is at
// least one), one of them named: "last week", "3 months ago", "next year".
// It stands in for the platform's relative date formatter (named, wide
// units), which Qt does not have: the calendar's offline notice and its
// feeds' "fetched" line write their times with it, in the system's locale.
// A time ahead (a clock set back since) reads the same way, "in 2 weeks".
QString relativeFar(const QDateTime& moment, const QDateTime& now, const QTimeZone& zone, const QString& language,
                    const QLocale& numbers);

// A size in bytes in decimal units (1 KB = 1000 bytes): "512 bytes", "48 KB",
// "1.5 MB", the unit words of `language`, the digits and decimal separator
// of `numbers`.
QString fileSize(qint64 bytes, const QString& language, const QLocale& numbers);

} // namespace L10n::FormatTexts
