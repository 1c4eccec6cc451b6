/*
 * Walks the shared interface language through English, Russian and Kazakh and checks that the
 * image filter's text opens with the localized word for a photo and still lists PNG and JPEG
 * patterns.
 */
#include "DozudOru/root/share/ImageFileFilter.h"

#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

// The picture dialogs' filter reads in the interface language, not in
// English whatever the language.
TEST(ImageFileFilter, NamesItsPicturesInTheInterfaceLanguage)
{
    const QString previous = L10n::locale();
    const struct {
        const char* language;
        QString name;
    } cases[] = {{"en", QStringLiteral("Photo")}, {"ru", QStringLiteral("Фото")}, {"kk", QStringLiteral("Фото")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        L10n::configure(QString::fromLatin1(c.language), {});
        const QString filter = ImageFileFilter::text();
        EXPECT_TRUE(filter.startsWith(c.name + QStringLiteral(" ("))) << filter.toStdString();
        EXPECT_TRUE(filter.contains(QLatin1String("*.png")) && filter.contains(QLatin1String("*.jpg")));
    }
    // A failed EXPECT does not leave the test, so the saved language comes back even then.
    L10n::configure(previous, {});
}
