/*
 * Turns Qt locales and identifiers into ICU locales, with a bogus one when ICU reports a failure,
 * and ICU strings into Qt strings.
 */
#include "l10n/engine/IcuLocale.h"

namespace L10n::IcuLocale {

icu::Locale of(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX");
    return named(locale.bcp47Name());
}

icu::Locale named(const QString& identifier)
{
    QByteArray tag = identifier.toUtf8();
    // Language tags are separated by hyphens, so "ru_RU" becomes "ru-RU" first.
    tag.replace('_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.constData(), status);
    if (U_FAILURE(status))
        locale.setToBogus();
    return locale;
}

QString text(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace L10n::IcuLocale
