#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <unicode/locid.h>
#include <unicode/unistr.h>

// The bridge to ICU for the forms QLocale lacks (a date from a list of
// fields, a percentage, the names of locales); not for other code.
namespace L10n::IcuLocale {

// ICU's locale for a QLocale; the C locale is ICU's POSIX English, whose
// names and clock are the C locale's.
icu::Locale of(const QLocale& locale);

// ICU's locale for a locale identifier ("ru_RU", "en-US", "kk"); a bogus
// locale when the identifier does not read.
icu::Locale named(const QString& identifier);

QString text(const icu::UnicodeString& text);

} // namespace L10n::IcuLocale
