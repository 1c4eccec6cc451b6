/*
 * Tests composed character frames pixel by pixel, first for people, then for pets, and finally
 * checks that equal pose numbers mean equal frames. The small test sheet is loaded once and
 * shared, and cell reads one pixel of a frame. The helpers build subjects whose colours are easy
 * to tell apart, so an expected colour shows which layer painted a pixel.
 */
#include "WorldTestCharacter.h"

#include "ZazorWorld/character/PixelCharacter.h"
#include "api/records/AvatarTraits.h"
#include "api/records/PetTraits.h"
#include "api/records/WireWords.h"

#include <QtCore/QHash>

using Color = PixelRaster::Color;

namespace {

// Parsed on first use and kept for all tests, which only read it.
const PixelCharacter& sheet()
{
    static const PixelCharacter loaded = PixelCharacter::fromJson(world_test::character());
    return loaded;
}

// The colour at a pixel, or none when it is transparent.
std::optional<Color> cell(const QByteArray& frame, qint64 x, qint64 y)
{
    // Frames are 20 pixels wide with four bytes a pixel, so (5, 3) starts at byte 260. Coordinates
    // are not checked and must lie inside the frame.
    const auto* p = reinterpret_cast<const uchar*>(frame.constData()) + (y * 20 + x) * 4;
    // Any alpha but zero counts as painted; the colour comparison ignores partial opacity.
    return p[3] ? std::optional<Color>(Color(p[0], p[1], p[2])) : std::nullopt;
}

// Hair colour is left unset, which the hair checks below depend on.
AvatarTraits person(AvatarStyle style = AvatarStyle::human, AvatarAge age = AvatarAge::adult)
{
    AvatarTraits avatar;
    avatar.style = style;
    avatar.age = age;
    avatar.skin = "#aa0000";
    avatar.top = "#00aa00";
    return avatar;
}

PetTraits pet(const char* kind, const char* build, const char* pattern = "plain", const char* accessory = "none")
{
    // A mid grey coat can become both darker and lighter, so shading towards black and towards
    // white both show.
    return {1, kind, build, "#808080", pattern, accessory};
}

}  // namespace

TEST(PixelCharacter, ComposesPeopleLayerByLayer)
{
    // The sheet's own colours differ from ink only in the last digits, so an exact comparison
    // still tells ink, trousers and glasses apart.
    const Color skin("#aa0000"), top("#00aa00"), ink("#000001");
    const AvatarTraits adult = person();
    const QByteArray open = sheet().compose(adult, 200, false);
    EXPECT_EQ(cell(open, 4, 2), ink) << "hair without a colour is ink";
    EXPECT_EQ(cell(open, 5, 3), ink) << "open eyes";
    EXPECT_EQ(cell(open, 5, 6), Color::mix(top, {0, 0, 0}, 0.25)) << "the top's shade";
    EXPECT_EQ(cell(open, 4, 10), Color("#000006")) << "trousers";
    EXPECT_EQ(cell(open, 9, 6), skin) << "the waving hand";
    EXPECT_EQ(cell(open, 0, 15), std::nullopt) << "no ground outside a scene";
    // Bobbing up a row, eyes shut at 650 and open at 750.
    EXPECT_EQ(cell(sheet().compose(adult, 650, false), 5, 2), skin);
    EXPECT_EQ(cell(sheet().compose(adult, 750, false), 5, 2), ink);
    const QByteArray scene = sheet().compose(adult, 750, true);
    EXPECT_EQ(cell(scene, 0, 15), Color("#0000ff")) << "the ground does not bob";

    AvatarTraits elder = person(AvatarStyle::human, AvatarAge::elder);
    elder.hairColor = "#123456";
    // An elder's hair comes from the sheet even though a hair colour is set; the styled adult
    // below shows the same setting taking effect.
    EXPECT_EQ(cell(sheet().compose(elder, 200, false), 4, 2), Color("#000004"));
    AvatarTraits styled = adult;
    styled.hairColor = "#123456";
    EXPECT_EQ(cell(sheet().compose(styled, 200, false), 4, 2), Color("#123456"));

    // A kid sits two rows lower but for its shoes, and keeps outfit rows up to 4.
    const QByteArray kid = sheet().compose(person(AvatarStyle::human, AvatarAge::kid), 200, false);
    // The hair pixel from row 2 of the adult; the top's shade likewise goes from row 6 to row 8.
    EXPECT_EQ(cell(kid, 4, 4), ink);
    EXPECT_EQ(cell(kid, 4, 11), ink) << "shoes stay";
    EXPECT_EQ(cell(kid, 5, 8), Color::mix(top, {0, 0, 0}, 0.25));
    EXPECT_EQ(cell(kid, 5, 10), std::nullopt) << "the apron row is past outfitTo";

    AvatarTraits animal = person(AvatarStyle::animal);
    animal.outfit = AvatarOutfit::dress;
    // The same pixel is trousers on the adult above, so transparency here shows that the legs were
    // left out.
    EXPECT_EQ(cell(sheet().compose(animal, 200, false), 4, 10), std::nullopt) << "an animal in a dress has no legs";
    animal.age = AvatarAge::kid;
    EXPECT_EQ(cell(sheet().compose(animal, 200, false), 5, 11), top) << "a kid animal's hem";

    AvatarTraits glasses = adult;
    glasses.accessory = AvatarAccessory::glasses;
    // The glasses replace the ink of the open eye at this very pixel.
    EXPECT_EQ(cell(sheet().compose(glasses, 200, false), 5, 3), Color("#000007"));
    EXPECT_EQ(sheet().image(adult, 200, true, true).size(), QSize(12, 12));
    // Every portrait, a kid's and a kid bean's too, is the same rectangle
    // of the whole figure.
    for (const AvatarStyle style : {AvatarStyle::human, AvatarStyle::animal, AvatarStyle::bean})
        for (const AvatarAge age : {AvatarAge::adult, AvatarAge::kid}) {
            const AvatarTraits who = person(style, age);
            const QImage portrait = sheet().image(who, 200, false, true);
            // A fatal check, so the pixel comparison below runs only on portraits of the right
            // size.
            ASSERT_EQ(portrait.size(), QSize(12, 12)) << int(style) << int(age);
            // The portrait must equal the cut from the full picture that starts at column 4, row
            // 1.
            EXPECT_EQ(portrait, sheet().image(who, 200, false, false).copy(4, 1, 12, 12)) << int(style) << int(age);
        }

    // A kid bean loses its top row; the rest stays where it was.
    const QByteArray bean = sheet().compose(person(AvatarStyle::bean, AvatarAge::kid), 200, false);
    const QByteArray adultBean = sheet().compose(person(AvatarStyle::bean), 200, false);
    EXPECT_EQ(cell(bean, 5, 3), std::nullopt);
    EXPECT_EQ(cell(adultBean, 5, 3), top);
    // Equal rows below the top one show that the bean was trimmed, not shifted like the human kid.
    EXPECT_EQ(cell(bean, 5, 4), cell(adultBean, 5, 4));
}

TEST(PixelCharacter, ComposesPetsOnTheGroundLine)
{
    const Color coat("#808080");
    const QByteArray cat = sheet().compose(pet("cat", "plain"), 200, false);
    EXPECT_EQ(cell(cat, 5, 11), coat) << "nine wide on twenty starts at column 5, its last row above the ground";
    EXPECT_EQ(cell(cat, 4, 11), std::nullopt);
    EXPECT_EQ(cell(cat, 5, 15), std::nullopt);
    // Whole frames are compared, so the fallback must match in each pixel.
    EXPECT_EQ(sheet().compose(pet("dog", "perky"), 200, false), cat) << "a kind without grids draws the cat";
    EXPECT_EQ(sheet().compose(pet("cat", "nope"), 200, false), cat) << "an unknown build draws the default";

    EXPECT_EQ(cell(cat, 9, 12), coat) << "the tail in its first place";
    EXPECT_EQ(cell(cat, 9, 13), std::nullopt);
    // Between 200 and 400 the tail pixel moves one row down; the old place must be empty as well
    // as the new one filled.
    const QByteArray wagged = sheet().compose(pet("cat", "plain"), 400, false);
    EXPECT_EQ(cell(wagged, 9, 12), std::nullopt);
    EXPECT_EQ(cell(wagged, 9, 13), coat);

    const QByteArray striped = sheet().compose(pet("cat", "plain", "stripes"), 200, false);
    EXPECT_EQ(cell(striped, 5, 11), coat) << "no stripes in the top two rows";
    // Columns 5 and 6 of the same row are checked to show that a stripe does not fill the row.
    EXPECT_EQ(cell(striped, 5, 13), Color::mix(coat, {0, 0, 0}, 0.3));
    EXPECT_EQ(cell(striped, 6, 13), coat);

    // The pixel the collar paints in the next check; without one it must look like plain coat.
    EXPECT_EQ(cell(cat, 6, 14), coat) << "no accessory vanishes into the coat";
    EXPECT_EQ(cell(sheet().compose(pet("cat", "plain", "plain", "collar"), 200, false), 6, 14), Color("#ff0000"));
    EXPECT_EQ(cell(sheet().compose(pet("cat", "plain", "bib"), 200, false), 7, 14),
              Color::mix(coat, {255, 255, 255}, 0.6));
    EXPECT_EQ(cell(sheet().compose(pet("cat", "plain", "patches"), 200, false), 5, 11),
              Color::mix(coat, {255, 255, 255}, 0.7))
        << "a dark coat gets light patches";
    EXPECT_EQ(sheet().image(pet("cat", "plain"), 0, true, true).size(), QSize(16, 13)) << "the portrait is clipped";
}

// A figure redrawn ten times a second keeps one frame a pose: two moments
// of the same pose must compose the same pixels, and the pose must change
// with what moves (a sheet's steps, the bundled one's too).
TEST(PixelCharacter, MomentsOfOnePoseComposeOneFrame)
{
    const PixelCharacter* bundled = PixelCharacter::bundled();
    // The pointer is dereferenced in the loops below, so the test has to stop here if it is null.
    ASSERT_NE(bundled, nullptr);
    AvatarTraits animal = person(AvatarStyle::animal);
    animal.animal = AvatarAnimal::bunny;
    const QList<AvatarTraits> people{person(), person(AvatarStyle::human, AvatarAge::kid), animal,
                                     person(AvatarStyle::bean)};
    // The test sheet draws the dog with the cat's grids, as checked above, so the pose must follow
    // the same fallback.
    const QList<PetTraits> pets{pet("dog", "small"), pet("cat", "round", "stripes", "bow")};
    for (const PixelCharacter* from : {&sheet(), bundled}) {
        for (const bool scene : {false, true}) {
            // Generic because people and pets are different types. A failed ASSERT_EQ leaves only
            // this lambda, so the remaining subjects are still checked.
            const auto check = [&](const auto& subject, const char* what) {
                QHash<qint64, QByteArray> frames;
                // Samples 900 moments, 10 ms apart.
                for (qint64 t = 0; t < 9000; t += 10) {
                    const QByteArray frame = from->compose(subject, t, scene);
                    const qint64 pose = from->pose(subject, t, scene);
                    // The first frame seen for a pose becomes the reference for later moments with
                    // the same number.
                    if (const auto at = frames.constFind(pose); at != frames.cend())
                        ASSERT_EQ(*at, frame) << what << " at " << t << (scene ? " in a scene" : "");
                    else
                        frames.insert(pose, frame);
                }
                // A subject that never moved would pass the comparison above with a single
                // constant pose; this demands real changes.
                EXPECT_GE(frames.size(), 3) << what;
            };
            for (const AvatarTraits& one : people)
                check(one, qPrintable(toRaw(one.style) + u'/' + toRaw(one.age)));
            for (const PetTraits& one : pets)
                check(one, qPrintable(one.kind));
        }
    }
}
