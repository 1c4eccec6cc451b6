/*
 * Checks a separator line in two ways: the geometry a box layout gives it in either orientation,
 * and the colour it paints under each appearance. The paint test drives the process-wide
 * appearance preference and leaves it on system.
 */
#include "design-system/Appearance.h"
#include "design-system/Hairline.h"
#include "design-system/Theme.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(Hairline, TakesOnePointAcrossAndTheLayoutsLengthAlong)
{
    QWidget column;
    auto* rows = new QVBoxLayout(&column);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* across = new Hairline;
    rows->addWidget(across);
    // Takes the other 99 of the 100 pixels of height, so the line has to hold its own thickness of
    // 1.
    rows->addStretch();
    column.resize(200, 100);
    column.show();
    EXPECT_EQ(across->geometry(), QRect(0, 0, 200, 1));

    QWidget row;
    auto* columns = new QHBoxLayout(&row);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* down = new Hairline(Qt::Vertical);
    columns->addWidget(down);
    columns->addStretch();
    row.resize(200, 100);
    row.show();
    EXPECT_EQ(down->geometry(), QRect(0, 0, 1, 100));
}

TEST(Hairline, PaintsTheBorderColourOfTheCurrentAppearance)
{
    // One line, painted again after each change of appearance.
    Hairline line;
    line.resize(40, 1);
    // Light comes round twice so that a colour kept from an earlier pass would show up as a
    // mismatch.
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark, ColorScheme::light}) {
        Appearance::instance().setPreference(scheme == ColorScheme::dark ? Appearance::Preference::dark
                                                                          : Appearance::Preference::light);
        QImage image(line.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        line.render(&image);
        EXPECT_EQ(image.pixelColor(20, 0).rgb(), Theme::border().resolve(scheme).rgb());
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
}

} // namespace
