/*
 * Runs the world generator on the shipped art, or on a temporary copy with a few files changed,
 * and checks what comes back. One run returns errors, a report, the PNG atlas and JSON bytes in
 * memory; files appear only once write is called. Tests that need broken or missing art copy the
 * whole tree first, then change the copy, so the shipped files stay as they are. The tests share
 * no state and can run in any order, but they need ZAZOR_SOURCE_DIR to be set.
 */
#include "tools/worldgen/CharacterBuilder.h"
#include "tools/worldgen/WorldGen.h"

#include "testing/TempDir.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace world_gen_tests {

QString shippedArt()
{
    // An unset variable yields an empty string, which would leave the path /ZazorWorld/art at the
    // filesystem root.
    return qEnvironmentVariable("ZAZOR_SOURCE_DIR") + QStringLiteral("/ZazorWorld/art");
}

// A copy of the shipped art that a test may change.
void copyArt(const TempDir& dir)
{
    QDirIterator it(shippedArt(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile in(file);
        // ASSERT_TRUE returns from the enclosing function, so copyArt has to return void.
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The relative path keeps the folder, as in houses/igloo.grid, which is how tests address
        // files in the copy.
        dir.writeFile(QDir(shippedArt()).relativeFilePath(file), in.readAll());
    }
}

// Bytes that don't parse, or whose root isn't an object, give an empty object, so later lookups
// see missing values.
QJsonObject json(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

TEST(WorldGen, TheShippedArtHasNoFaultsAndTwoRunsGiveTheSameBytes)
{
    const WorldGen first = WorldGen::run(shippedArt(), WorldCatalogue::program());
    const WorldGen second = WorldGen::run(shippedArt(), WorldCatalogue::program());
    EXPECT_TRUE(first.errors.isEmpty()) << first.errors.join(u'\n').toStdString();
    // Without this check, two empty atlases would pass as equal.
    EXPECT_FALSE(first.atlasPng.isEmpty());
    EXPECT_EQ(first.atlasPng, second.atlasPng);
    EXPECT_EQ(first.atlasJson, second.atlasJson);
    EXPECT_EQ(first.characterJson, second.characterJson);
    EXPECT_EQ(first.report, second.report);
}

TEST(WorldGen, WritesTheThreeFilesAndTheReport)
{
    const WorldGen gen = WorldGen::run(shippedArt(), WorldCatalogue::program());
    const TempDir out;
    QStringList failures;
    ASSERT_TRUE(gen.write(out.filePath("world"), failures)) << failures.join(u'\n').toStdString();
    for (const char* name : {"world/atlas.png", "world/atlas.json", "world/character.json", "world/report.txt"}) {
        EXPECT_TRUE(out.exists(QString::fromLatin1(name))) << name;
    }
    EXPECT_EQ(out.readFile("world/atlas.json"), gen.atlasJson);
}

TEST(WorldGen, ANameWithoutItsGridIsDrawnAsAPlaceholderAndReported)
{
    const TempDir dir;
    copyArt(dir);
    // Removal must succeed, or the run would still find the grid and no placeholder would be
    // tested.
    ASSERT_TRUE(QFile::remove(dir.filePath("houses/igloo.grid")));
    ASSERT_TRUE(QFile::remove(dir.filePath("zones/pond.grid")));
    const WorldGen gen = WorldGen::run(dir.path(), WorldCatalogue::program());
    EXPECT_TRUE(gen.errors.isEmpty()) << gen.errors.join(u'\n').toStdString();
    const QJsonObject manifest = json(gen.atlasJson);
    const QJsonObject sprites = manifest.value("sprites").toObject();
    EXPECT_TRUE(sprites.contains("house/igloo"));
    EXPECT_TRUE(sprites.contains("zone/pond"));
    // A missing key anywhere in this chain ends as an empty array, so this also fails if the igloo
    // has no house entry.
    EXPECT_FALSE(manifest.value("houses").toObject().value("igloo").toObject().value("roofLine").toArray().isEmpty());
    // Keeps only the text before the hand-made heading. The indent and newline in the searches
    // below match the end of a line, not part of a longer name.
    const QString placeholders = gen.report.section(QStringLiteral("\nHand-made:\n"), 0, 0);
    EXPECT_TRUE(placeholders.contains("  houses/igloo\n"));
    EXPECT_TRUE(placeholders.contains("  zones/pond\n"));
    EXPECT_FALSE(placeholders.contains("  houses/cottage\n"));
}

TEST(WorldGen, FaultsInTheArtAreReported)
{
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // Each text replaces its whole file. The sofa, for example, becomes 2 × 2 where 18 × 8 is
    // expected.
    const Case cases[] = {
        {"houses/cottage.grid", "@sink 1\nRRRR\n%..a\n", "letters not in the palette"},
        {"houses/cottage.grid", "aaaa\naWWa\n", "no roof line"},
        {"zones/pond.grid", "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR\n", "leaves the island picture"},
        {"pieces/sofa.grid", "aa\naa\n", "the catalogue says 18 × 8"},
        {"character/face.grid", "SSQ\n", "letters the face layer does not draw"},
        {"bodies.txt", "[meadow]\ntop #5da84a\n", "\"topL\" missing"},
        {"island.txt", "[island]\nbodyVariants 0\n", "body variants must be 1 or more"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one fault from showing up in the next.
        const TempDir dir;
        copyArt(dir);
        dir.writeFile(QString::fromLatin1(c.file), QByteArray(c.text));
        const WorldGen gen = WorldGen::run(dir.path(), WorldCatalogue::program());
        // Other errors may accompany the expected one. The message is read as UTF-8 because × is
        // not ASCII.
        EXPECT_TRUE(gen.errors.join(u'\n').contains(QString::fromUtf8(c.message)))
            << c.file << ": " << gen.errors.join(u'\n').toStdString();
    }
}

TEST(WorldGen, MarkersBecomeTheHouseEntriesInIslandPixels)
{
    const WorldGen gen = WorldGen::run(shippedArt(), WorldCatalogue::program());
    const QJsonObject manifest = json(gen.atlasJson);
    const QJsonObject sprite = manifest.value("sprites").toObject().value("house/cottage").toObject();
    const QJsonObject house = manifest.value("houses").toObject().value("cottage").toObject();
    const int ox = sprite.value("ox").toInt();
    // The bottom row is oy + h - 1: a sprite at 50 with height 10 ends on row 59.
    const int oy = sprite.value("oy").toInt();
    QStringList ids;
    for (const QJsonValue& w : house.value("windows").toArray()) {
        const QJsonObject window = w.toObject();
        ids.append(window.value("id").toString());
        EXPECT_GE(window.value("x").toInt(), ox);
        EXPECT_LE(window.value("x").toInt() + window.value("w").toInt(), ox + sprite.value("w").toInt());
        EXPECT_GE(window.value("y").toInt(), oy);
    }
    // Also fails when there are no windows, in which case the loop above checks nothing.
    EXPECT_TRUE(ids.contains("ours"));
    const QJsonObject chimney = house.value("chimney").toObject();
    EXPECT_GE(chimney.value("x").toInt(), ox);
    EXPECT_GE(chimney.value("y").toInt(), oy);
    // The house stands on the ground row.
    EXPECT_EQ(oy + sprite.value("h").toInt() - 1, manifest.value("island").toObject().value("ty").toInt());
}

TEST(CharacterBuilder, RowListsCountFromTheirTopRowAndDropEmptyRows)
{
    const TempDir dir;
    copyArt(dir);
    // The first row counts as 17 and is empty, so it is dropped; the second keeps its number, 18.
    dir.writeFile("character/shoes.grid", "@top 17\n..........\n.BBB..BBB.\n");
    QStringList errors;
    const auto result = CharacterBuilder::build(ArtSource(dir.path()), WorldCatalogue::program(), errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(result.sheet.value("shoes").toArray(), (QJsonArray{QJsonArray{18, ".BBB..BBB."}}));
    EXPECT_EQ(CharacterBuilder::letters("pet"), "OtuDWENnIYHKCB");
}

}  // namespace world_gen_tests
