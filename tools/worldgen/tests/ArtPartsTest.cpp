/*
 * Tests the parts of the generator on small inputs written in the code, with no art folder. They
 * cover the PNG bytes, the packing of sprites, the reading of markers, palettes and grids, and the
 * lint. Many of them check the exact number of errors, so a change that reports one fault twice
 * fails here too.
 */
#include "tools/worldgen/ArtGrid.h"
#include "tools/worldgen/ArtPalette.h"
#include "tools/worldgen/GridMarkers.h"
#include "tools/worldgen/PngWriter.h"
#include "tools/worldgen/ShelfPacker.h"
#include "tools/worldgen/WorldGen.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace art_parts_tests {

// The chunk types of a PNG file, in order.
QStringList chunkTypes(const QByteArray& png)
{
    QStringList types;
    // Skips the eight bytes of the PNG signature.
    qsizetype at = 8;
    // A chunk's length and type take eight bytes, and both must be present before they are read.
    while (at + 8 <= png.size()) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        types.append(QString::fromLatin1(png.mid(at + 4, 4)));
        // The 12 stands for length, type and checksum, four bytes each. The header chunk has 13
        // bytes of data, so the next one starts at 8 + 12 + 13 = 33.
        at += 12 + qsizetype(length);
    }
    return types;
}

TEST(PngWriter, WritesOnlyHeaderDataAndEndAndDecodesToTheSamePixels)
{
    QImage image(7, 5, QImage::Format_ARGB32);
    // The rest stays fully transparent, so the picture holds both alpha values that the atlas may
    // use. Two of the coloured pixels sit in opposite corners, where a wrong row or column order
    // would show.
    image.fill(0);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(6, 4, qRgba(10, 200, 30, 255));
    image.setPixel(3, 2, qRgba(1, 2, 3, 255));
    const QByteArray png = PngWriter::encode(image);
    EXPECT_EQ(chunkTypes(png), (QStringList{"IHDR", "IDAT", "IEND"}));
    const QImage back = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
        }
    }
    // Encoding again must give identical bytes, not merely the same picture.
    EXPECT_EQ(PngWriter::encode(image), png);
}

TEST(ShelfPacker, PlacesEverySpriteInsideTheSheetWithoutOverlapInAnyInputOrder)
{
    QList<ShelfPacker::Item> items;
    for (int i = 0; i < 40; ++i) {
        // Widths run from 5 to 27 and heights from 3 to 19. Forty items share 17 heights, so the
        // tie by name is put to use. The two-digit names make text order equal to number order.
        items.append({QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')), QSize(5 + (i * 7) % 23, 3 + (i * 5) % 17)});
    }
    QStringList errors;
    const ShelfPacker::Result forward = ShelfPacker::pack(items, 64, 1, errors);
    std::reverse(items.begin(), items.end());
    // Input in reverse must lead to the same places, which fails if the sort leaves ties to the
    // input order.
    const ShelfPacker::Result backward = ShelfPacker::pack(items, 64, 1, errors);
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_EQ(forward.placed.size(), 40);
    for (qsizetype i = 0; i < forward.placed.size(); ++i) {
        const auto& a = forward.placed.at(i);
        EXPECT_EQ(a.name, backward.placed.at(i).name);
        EXPECT_EQ(a.at, backward.placed.at(i).at);
        const QRect ra(a.at, a.size);
        EXPECT_TRUE(QRect(QPoint(0, 0), forward.sheet).contains(ra)) << a.name.toStdString();
        // Starting at i + 1 compares each pair once and no sprite with itself.
        for (qsizetype j = i + 1; j < forward.placed.size(); ++j) {
            const auto& b = forward.placed.at(j);
            EXPECT_FALSE(ra.intersects(QRect(b.at, b.size))) << a.name.toStdString() << " " << b.name.toStdString();
        }
    }
}

TEST(ShelfPacker, RefusesASpriteWiderThanTheSheetOrEmpty)
{
    QStringList errors;
    // 65 is one more than the sheet's width and the second item has no width. Both are refused
    // with a message each, and the valid item after them is still placed.
    const auto result = ShelfPacker::pack({{"wide", QSize(65, 2)}, {"empty", QSize(0, 3)}, {"ok", QSize(4, 4)}}, 64, 1, errors);
    EXPECT_EQ(errors.size(), 2);
    ASSERT_EQ(result.placed.size(), 1);
    EXPECT_EQ(result.placed.first().name, "ok");
}

TEST(GridMarkers, ReadsWindowsRoofLineChimneyAndCrystals)
{
    QStringList errors;
    // The line with @ is a setting and not a row, so y = 0 is the row with three R. W and G mark
    // windows, O the window with the id "ours", C the chimney and X a crystal.
    const ArtGrid grid = ArtGrid::parse("house", "@sink 2\n"
                                                 "..RRR..C\n"
                                                 ".RaaaR.a\n"
                                                 "RaWWaOR.\n"
                                                 "aaWWaaaX\n"
                                                 "aGGaaaaa\n",
                                        errors);
    const GridMarkers markers = GridMarkers::read(grid, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    ASSERT_EQ(markers.windows.size(), 3);
    // Windows come in reading order by their first cell: W at 2,2, then O at 5,2, then G at 1,4.
    EXPECT_EQ(markers.windows.at(0).id, "w1");
    EXPECT_EQ(markers.windows.at(0).rect, QRect(2, 2, 2, 2));
    EXPECT_EQ(markers.windows.at(1).id, "ours");
    EXPECT_EQ(markers.windows.at(2).rect, QRect(1, 4, 2, 1));
    EXPECT_TRUE(markers.windows.at(2).glass);
    // One point per column that has an R, from left to right. Column 7 has none, which leaves
    // seven points.
    EXPECT_EQ(markers.roofLine, (QList<QPoint>{{0, 2}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 2}}));
    EXPECT_EQ(markers.chimney, QPoint(7, 0));
    EXPECT_EQ(markers.crystals, QList<QPoint>{QPoint(7, 3)});
    EXPECT_EQ(grid.number("sink", 1), 2);
}

TEST(GridMarkers, ReportsAWindowThatIsNoRectangle)
{
    QStringList errors;
    const ArtGrid grid = ArtGrid::parse("house", "WW\nW.\n", errors);
    GridMarkers::read(grid, errors);
    // The three W cells form one L shape and must give one message, not one per cell.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("not a rectangle"));
}

TEST(ArtPalette, RefusesColourTextsOtherThanSixHexDigitsAndTwiceDefinedLetters)
{
    // Each line breaks one rule: too few digits, too many, no #, a digit that is not hex, a name
    // of two characters, and the dot, which stands for an empty cell.
    for (const char* line : {"a #abc", "a #abcdefa", "a abcdef", "a #abcdeg", "ab #abcdef", ". #abcdef"}) {
        QStringList errors;
        ArtPalette::parse("palette.txt", QString::fromLatin1(line), errors);
        EXPECT_EQ(errors.size(), 1) << line;
    }
    QStringList errors;
    const ArtPalette palette =
        ArtPalette::parse("palette.txt", "g #5DA84A grass winter=#e6edf2\ng #000000\nk #2b211b ink", errors);
    // The only error is the second g, and the checks below show that its first colour stays. The
    // colour given in capitals comes back as lower case text.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(palette.colour(u'g'), qRgb(0x5d, 0xa8, 0x4a));
    EXPECT_EQ(palette.names().value("grass"), "#5da84a");
    // The winter map is keyed by the colour without its alpha byte, hence the mask.
    EXPECT_EQ(palette.winter().value(qRgb(0x5d, 0xa8, 0x4a) & 0xffffffu), 0xe6edf2u);
}

TEST(ArtGrid, ReportsLettersNeitherTheGridNorThePaletteDefines)
{
    QStringList errors;
    const ArtPalette palette = ArtPalette::parse("palette.txt", "a #102030", errors);
    // a comes from the palette and b from the grid itself, while q is in neither. The dot and the
    // trailing space are empty cells and must not be reported.
    const ArtGrid grid = ArtGrid::parse("zone/x", "@letter b #405060\nab.\nqb \n", errors);
    const QImage image = grid.render(palette, errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("q"));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0x40, 0x50, 0x60));
    // The unknown letter is left transparent.
    EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(2, 1)), 0);
}

TEST(WorldGenLint, RefusesHalfTransparentPixelsAndOtherColourTexts)
{
    QImage sheet(3, 3, QImage::Format_ARGB32);
    sheet.fill(qRgba(0, 0, 0, 255));
    EXPECT_TRUE(WorldGen::lintSheet(sheet).isEmpty());
    // One pixel at alpha 128 is enough for the sheet to be refused.
    sheet.setPixel(1, 2, qRgba(10, 10, 10, 128));
    EXPECT_EQ(WorldGen::lintSheet(sheet).size(), 1);

    // The second object uses a colour as its key, so valid keys are covered as well as valid
    // values.
    const QJsonObject good{{"palette", QJsonObject{{"ink", "#2b211b"}}}, {"seasons", QJsonObject{{"#aabbcc", "#001122"}}}};
    EXPECT_TRUE(WorldGen::lintColours(good).isEmpty());
    for (const char* text : {"#abc", "#AABBCC", "#aabbccdd", "#gg0000"}) {
        // The text lies inside an object in an array in an object, so it is found only if the lint
        // goes down through both kinds of container.
        const QJsonObject bad{{"list", QJsonArray{QJsonObject{{"c", QString::fromLatin1(text)}}}}};
        EXPECT_EQ(WorldGen::lintColours(bad).size(), 1) << text;
    }
    // The value is a valid colour, so the one error must come from the key.
    EXPECT_EQ(WorldGen::lintColours(QJsonObject{{"map", QJsonObject{{"#zz", "#000000"}}}}).size(), 1);
}

}  // namespace art_parts_tests
