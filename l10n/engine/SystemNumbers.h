#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace L10n {

// Percentages and byte counts in the desktop's own locale, for the texts
// whose numbers read as the rest of the desktop writes them; plain numbers
// need no more than QLocale::system().toString.
class SystemNumbers
{
public:
    // The system's locale.
    SystemNumbers();
    // A given locale, so that tests need not change the desktop.
    explicit SystemNumbers(const QLocale& locale);

    const QLocale& locale() const { return m_locale; }

    // A fraction (0.45) as the locale writes a whole percentage: "45%",
    // "45 %" in Russian and German.
    QString percent(double fraction) const;
    // A size in decimal units (1 KB = 1000 bytes) with this locale's digits
    // and separator, in the unit words of the catalogue's language of this
    // locale (the interface language's when the catalogue has none):
    // "1.5 MB", "1,5 МБ".
    QString fileSize(qint64 bytes) const;

private:
    QLocale m_locale;
};

} // namespace L10n
