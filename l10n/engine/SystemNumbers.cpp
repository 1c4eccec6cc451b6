/*
 * Writes percentages and file sizes for one locale fixed at construction: percentages go through
 * ICU, while sizes are handed to FormatTexts together with that locale.
 */
#include "l10n/engine/SystemNumbers.h"

#include "l10n/engine/FormatTexts.h"
#include "l10n/engine/IcuLocale.h"

#include <unicode/numfmt.h>

#include <cmath>
#include <memory>

namespace L10n {

SystemNumbers::SystemNumbers() : SystemNumbers(QLocale::system()) {}

SystemNumbers::SystemNumbers(const QLocale& locale) : m_locale(locale) {}

QString SystemNumbers::percent(double fraction) const
{
    // Rounded before ICU sees it, halves away from zero: 0.125 gives 12.5, then 13, where ICU's
    // default half-even rounding would give 12.
    const long whole = std::lround(fraction * 100);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createPercentInstance(IcuLocale::of(m_locale), status));
    if (U_FAILURE(status))
        return m_locale.toString(qint64(whole)) + m_locale.percent();
    format->setMaximumFractionDigits(0);
    icu::UnicodeString out;
    format->format(double(whole) / 100, out);
    return IcuLocale::text(out);
}

QString SystemNumbers::fileSize(qint64 bytes) const
{
    return FormatTexts::fileSize(bytes, FormatTexts::languageOf(m_locale), m_locale);
}

} // namespace L10n
