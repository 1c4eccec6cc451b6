/*
 * Checks the card's padding by its size hint and the place of its content, and its look by reading
 * single pixels in both appearances.
 */
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

TEST(Card, PadsItsContentBySixteenPoints)
{
    ZazorCard empty;
    EXPECT_EQ(empty.sizeHint(), QSize(32, 32));

    auto* content = new QWidget;
    content->setFixedSize(100, 40);
    ZazorCard* card = zazorCard(content);
    // The padding counts on both sides: 100 + 2 * 16 is 132 and 40 + 2 * 16 is 72.
    EXPECT_EQ(card->sizeHint(), QSize(132, 72));
    card->resize(card->sizeHint());
    // Showing the card makes its layout take effect, so the content's geometry can be read
    // afterwards.
    card->show();
    EXPECT_EQ(content->geometry(), QRect(16, 16, 100, 40));
    delete card;
}

TEST(Card, DrawsSurfaceBorderAndRoundedCorners)
{
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        Appearance::instance().setPreference(scheme == ColorScheme::dark
                                                 ? Appearance::Preference::dark
                                                 : Appearance::Preference::light);
        ZazorCard card;
        card.resize(120, 80);
        QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, which would otherwise fill the
        // corners and hide that they are transparent.
        card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(image.pixelColor(60, 40).rgb(), Theme::surface().resolve(scheme).rgb());
        // The border runs along the straight part of each edge.
        EXPECT_EQ(image.pixelColor(0, 40).rgb(), Theme::border().resolve(scheme).rgb());
        EXPECT_EQ(image.pixelColor(60, 79).rgb(), Theme::border().resolve(scheme).rgb());
        // The corner itself is cut away.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
    // The preference is shared by the process and would carry over into later tests.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

} // namespace
