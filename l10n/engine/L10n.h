#pragma once

#include "l10n/engine/Argument.h"
#include "l10n/engine/Tables.h"

#include <optional>

#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

// The localisation engine: the current interface language and override
// texts, the built-in tables, the language choice and the lookup of a text
// by key. The catalogue's accessors live in nested namespaces (L10n::Common,
// L10n::Finance::Budgets, ...), one generated header per domain under
// "l10n/generated/". Every function may be called from any thread.
namespace L10n {

// Where every fallback to a language goes.
inline constexpr QStringView fallbackLocale = u"en";

// Regions whose devices get Russian when nothing better matches.
const QSet<QString>& russianByDefaultRegions();

// The English, Kazakh and Russian tables under "en", "kk" and "ru"; built
// once, on first use, and never changed.
const Bundled& bundled();

// The current interface language; "ru" until the first configure().
QString locale();

// A locale of the current language for date and number formatters.
QLocale formattingLocale();

// The codes of the built-in tables in ascending order: "en", "kk", "ru".
QStringList supportedLocales();

// Sets the interface language, or "en" when no table has exactly that code,
// and replaces the override texts whole.
void configure(const QString& locale, const Overrides& overrides);

// The text of a key in the current language with the current overrides. A
// key that no source holds comes back unchanged.
QString string(const QString& key, const Arguments& arguments = {});

// The text of `key`, or of `fallbackKey` when no source holds `key`: for keys
// composed from a word the service sends, so that a word this build does not
// know shows a general text rather than a key.
QString stringOr(const QString& key, const QString& fallbackKey, const Arguments& arguments = {});

// Whether any source holds a text for `key` (an override or a table).
bool contains(const QString& key);

// The same lookup for a given language and overrides; reads no shared state.
// The first of these that exists and parses wins: the override, the table of
// the language, the English table; English text is rendered with English
// plural rules.
QString string(const QString& key, const Arguments& arguments, const QString& locale,
               const Overrides& overrides);

// Picks an interface language from the user's choice, the device's first
// preferred language and its region. The result is always a lower-case
// primary subtag, and "en" when nothing matches.
QString resolve(const std::optional<QString>& choice, const QStringList& preferred,
                const std::optional<QString>& region, const QStringList& supported);

// resolve() fed with the system's preferred languages and region.
QString resolveForDevice(const std::optional<QString>& choice);

namespace detail {

// The language and the overrides in force, copied together under the lock.
struct Snapshot
{
    QString locale;
    Overrides overrides;
};

Snapshot snapshot();

// The lookup over given tables.
QString lookup(const Bundled& tables, QStringView key, const Arguments& arguments, const QString& locale,
               const Overrides& overrides);

} // namespace detail

} // namespace L10n
