/*
 * Checks that people and pets come out in the pixel look or the drawn look according to one
 * boolean passed to the painters. The expected figure is rendered alone from its widget, the scene
 * is painted onto a transparent canvas, and the two are compared pixel by pixel at a known offset.
 * Pets have no such reference offset, so their test measures how much of the scene uses the
 * sprite's own colours. Both methods look at fully opaque pixels only, which keeps blended edges
 * out of the verdict.
 */
#include "DozudOru/spaces/districts/MapDistrict.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/map/SpacesMapPainter.h"
#include "DozudOru/world/room/RoomDwellerFigure.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "ZazorWorld/painter/CityPainter.h"
#include "design-system/ui/AvatarFigureView.h"

#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace figure_art_test {

QImage canvas(QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

QImage widgetLook(QWidget& figure, QSize size)
{
    figure.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the area around the figure transparent; a
    // filled background would count as solid pixels of the figure.
    figure.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Whether every solid pixel of `figure` stands unchanged in `scene` at
// `offset`: what the scene shows there is that figure.
bool shows(const QImage& scene, const QImage& figure, QPoint offset)
{
    int solid = 0;
    for (int y = 0; y < figure.height(); ++y)
        for (int x = 0; x < figure.width(); ++x) {
            const QRgb pixel = figure.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            ++solid;
            // The figure's box must fit inside the scene at this offset, since pixel() needs valid
            // coordinates: 38 + 24 = 62 of 100 for the resident.
            if (scene.pixel(x + offset.x(), y + offset.y()) != pixel)
                return false;
        }
    // A figure with no solid pixel would match everywhere, so it counts as not shown.
    return solid > 0;
}

// One scene to check: the figure is rendered alone at size `box`, and its top left corner is
// expected at `figureAt` on a canvas of size `canvas`.
struct Place {
    const char* name;
    QSize box;
    QPoint figureAt;
    QSize canvas;
    std::function<void(QPainter&, bool pixel)> paint;
};

TEST(FigureArt, PeopleOnTheMapAndInRoomsTakeTheLookThePixelWorldSwitchChooses)
{
    const AvatarTraits walker = CityPainter::walkerLooks().at(0);
    MapResident resident;
    resident.avatar = Avatar::standard();
    RoomDweller dweller;
    dweller.id = QStringLiteral("ann");
    dweller.avatar = Avatar::standard();
    dweller.mood = Mood::good;
    const Place places[] = {
        {"a walker of the city", {18, 24}, {0, 0}, {18, 24},
         [&](QPainter& p, bool pixel) { p.drawImage(0, 0, SpacesMapPainter::walkerSymbols(1, pixel).value("walker-0")); }},
        {"a resident of a district", {24, 32}, {38, 20}, {100, 80},
         [&](QPainter& p, bool pixel) {
             // The 24 wide box is centred on x = 50, so its left edge is 50 - 12 = 38.
             SpacesMapPainter::resident(p, resident, QPointF(50, 50), Qt::green, ColorScheme::light, pixel);
         }},
        // At scale 1.5 the person's frame is 60 × 80, standing 9 points
        // low on the stack's bottom 6 points under the floor point.
        {"a dweller of a room", {60, 80}, {20, 32}, {100, 120},
         [&](QPainter& p, bool pixel) {
             RoomDwellerFigure::paint(p, dweller, QPointF(50, 100), 1.5, false, 0, pixel);
         }},
    };
    for (const Place& place : places) {
        // Comparing the pointers is enough, because both come from the same array element. Only
        // the walker has traits of its own; the resident and the dweller share the standard
        // avatar.
        const AvatarTraits& traits = place.name == places[0].name ? walker : *dweller.avatar;
        PixelAvatarView sprite(traits, false, false, false);
        AvatarFigureView drawn(traits);
        const QImage pixelFigure = widgetLook(sprite, place.box);
        const QImage drawnFigure = widgetLook(drawn, place.box);
        const QImage pixelScene = canvas(place.canvas, [&](QPainter& p) { place.paint(p, true); });
        const QImage drawnScene = canvas(place.canvas, [&](QPainter& p) { place.paint(p, false); });
        EXPECT_TRUE(shows(pixelScene, pixelFigure, place.figureAt)) << place.name;
        EXPECT_FALSE(shows(pixelScene, drawnFigure, place.figureAt)) << place.name;
        // Together with the check above, this catches a painter that ignores the switch and draws
        // sprites in both cases.
        EXPECT_FALSE(shows(drawnScene, pixelFigure, place.figureAt)) << place.name;
    }
}

// The share of the solid pixels above the floor that are of the colours
// of the standard pet's sprite.
double spriteShare(const QImage& scene, int above)
{
    const QImage sprite =
        PixelCharacter::bundled()->image(Pet::normalized(std::nullopt), PixelAvatarView::stillT, false, false);
    QSet<QRgb> colours;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (qAlpha(sprite.pixel(x, y)) == 255)
                colours.insert(sprite.pixel(x, y));
    int solid = 0;
    int ours = 0;
    for (int y = 0; y < above; ++y)
        for (int x = 0; x < scene.width(); ++x)
            if (qAlpha(scene.pixel(x, y)) == 255) {
                ++solid;
                ours += colours.contains(scene.pixel(x, y));
            }
    // An empty scene gives 0, not a division by zero, and so fails the expectation of 1.0.
    return solid ? double(ours) / solid : 0;
}

TEST(FigureArt, APetInARoomIsTheSpriteOfTheStandardPetWhenItHasNone)
{
    RoomDweller pet;
    pet.id = QStringLiteral("rex");
    pet.isPet = true;
    const auto paint = [&](bool pixel) {
        // With the floor at 80, the stack's bottom at 86 and the shadow starting 8 above it, rows
        // 0 to 77 are free of shadow.
        return canvas({100, 100},
                      [&](QPainter& p) { RoomDwellerFigure::paint(p, pet, QPointF(50, 80), 2, false, 0, pixel); });
    };
    // The ground shadow lies from 8 points above the stack's bottom down.
    // Every solid pixel above it is the sprite's; the drawn pet blends its
    // edges into colours of its own.
    EXPECT_DOUBLE_EQ(spriteShare(paint(true), 78), 1.0);
    // The drawn pet may share some colours with the sprite, so the share only has to stay clearly
    // below 1.
    EXPECT_LT(spriteShare(paint(false), 78), 0.95);
}

} // namespace figure_art_test
