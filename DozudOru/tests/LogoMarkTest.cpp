/*
 * Paints the logo mark into an image with a transparent ground and reads single pixels back, so
 * position, colour and emptiness are all judged from what was really drawn. Each test first pins
 * the appearance through a guard, since the expected theme colours are resolved for a named
 * scheme.
 */
#include "DozudOru/mainwindow/LogoMark.h"

#include "design-system/Appearance.h"
#include "design-system/Theme.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace logo_mark_test {

QImage render(QSize size)
{
    LogoMark mark;
    mark.resize(size);
    // A QImage without width or height is null and cannot be painted on, so an empty size gets one
    // pixel instead.
    QImage image(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without DrawWindowBackground the widget's own background is left out, so a pixel the mark
    // does not touch keeps alpha 0.
    mark.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool near(QColor a, QColor b)
{
    // Each channel may differ by up to 7; alpha is not compared.
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}

bool emptyIn(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

struct SchemeGuard {
    explicit SchemeGuard(Appearance::Preference preference) { Appearance::instance().setPreference(preference); }
    // The appearance is shared by the whole program, so it goes back to the system's choice when
    // the test ends.
    ~SchemeGuard() { Appearance::instance().setPreference(Appearance::Preference::system); }
};

TEST(LogoMark, DrawsTheRoofAndTheDiamondInASquareAtTheTopLeft)
{
    const SchemeGuard light(Appearance::Preference::light);
    // Offered 200 × 100: a 100 × 100 mark, the right half stays empty.
    const QImage image = render({200, 100});
    EXPECT_TRUE(emptyIn(image, QRect(101, 0, 99, 100)));
    // The roof's apex stroke at (50, 29) and the diamond's centre at (50, 66).
    EXPECT_TRUE(near(image.pixelColor(50, 30), Theme::primary().resolve(ColorScheme::light)));
    EXPECT_TRUE(near(image.pixelColor(50, 66), Theme::accent().resolve(ColorScheme::light)));
    // Under the roof's ends and above the apex nothing is drawn.
    EXPECT_EQ(qAlpha(image.pixel(50, 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 90)), 0);
}

TEST(LogoMark, FollowsTheDarkAppearanceAndDrawsNothingWithoutRoom)
{
    const SchemeGuard dark(Appearance::Preference::dark);
    const QImage image = render({100, 100});
    EXPECT_TRUE(near(image.pixelColor(50, 30), Theme::primary().resolve(ColorScheme::dark)));
    EXPECT_TRUE(near(image.pixelColor(50, 66), Theme::accent().resolve(ColorScheme::dark)));

    QImage blank(4, 4, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    QPainter painter(&blank);
    // The side is 0 here; all sixteen pixels must stay transparent.
    LogoMark::paint(painter, QPointF(0, 0), 0);
    painter.end();
    EXPECT_TRUE(emptyIn(blank, blank.rect()));
}

}  // namespace logo_mark_test
