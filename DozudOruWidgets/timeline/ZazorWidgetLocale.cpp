/*
 * Keeps the widgets' language in step with the snapshot through the one current language held by
 * L10n: apply sets it and sampleTitles reads it, so apply has to run first for the titles to
 * match.
 */
#include "DozudOruWidgets/timeline/ZazorWidgetLocale.h"

#include "l10n/engine/L10n.h"

namespace ZazorWidgetLocale {

void apply(const std::optional<WidgetSnapshot>& snapshot)
{
    if (snapshot)
        L10n::configure(snapshot->locale, {});
}

QStringList sampleTitles()
{
    const QString code = L10n::locale();
    if (code == QLatin1String("kk"))
        return {QStringLiteral("Интернетке төлеу"), QStringLiteral("Анама қоңырау шалу"),
                QStringLiteral("Сүт пен нан сатып алу")};
    if (code == QLatin1String("en"))
        return {QStringLiteral("Pay for the internet"), QStringLiteral("Call mum"), QStringLiteral("Buy milk and bread")};
    // Russian also serves any code other than "kk" and "en".
    return {QStringLiteral("Оплатить интернет"), QStringLiteral("Позвонить маме"), QStringLiteral("Купить молоко и хлеб")};
}

}  // namespace ZazorWidgetLocale
