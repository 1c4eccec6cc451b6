/*
 * Runs WorldAtlas::fromData against DecodedSheetCache to check when a decoded picture is kept and
 * when a read is served from the kept file. A test points the cache at a temporary folder, reads
 * once to fill it, then overwrites the last kept bytes so that a second read betrays its source.
 * The folder setting is static and shared between the tests, so a KeptSheetFolder has to be alive
 * around reads that should keep something.
 */
#include "WorldTestAtlas.h"

#include "ZazorWorld/atlas/DecodedSheetCache.h"
#include "testing/PictureBytes.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using world_test::manifest;

namespace {

QByteArray pngOf(QColor colour)
{
    return pngOfColour(colour, QSize(16, 8));
}

// The reads share this manifest text, so only the picture's bytes differ between them.
const QByteArray json = QJsonDocument(manifest()).toJson();

// A folder for the kept sheet, unset again at the end of the test.
class KeptSheetFolder {
public:
    KeptSheetFolder() { DecodedSheetCache::setFolder(folder_.filePath(QStringLiteral("cache"))); }
    // Runs before folder_ is destroyed, so the cache has let go of the directory by the time it is
    // deleted.
    ~KeptSheetFolder() { DecodedSheetCache::setFolder(QString()); }

private:
    QTemporaryDir folder_;
};

// Overwrites the kept pixels with a marker a decode cannot give.
void markKeptPixels()
{
    QFile file(DecodedSheetCache::path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The pixels end the file, so these four bytes are the last pixel. ReadWrite does not
    // truncate, which leaves the rest as it was.
    file.seek(file.size() - 4);
    file.write("MARK");
}

}  // namespace

TEST(DecodedSheetCache, AStartAfterTheFirstMapsTheKeptPixels)
{
    KeptSheetFolder folder;
    const QByteArray red = pngOf(QColor(255, 0, 0));
    const WorldAtlas decoded = WorldAtlas::fromData(json, red);
    ASSERT_TRUE(QFile::exists(DecodedSheetCache::path())) << "the first read keeps what it decoded";
    markKeptPixels();

    const WorldAtlas kept = WorldAtlas::fromData(json, red);
    EXPECT_EQ(kept.width, decoded.width);
    EXPECT_EQ(kept.height, decoded.height);
    EXPECT_EQ(kept.pixels.left(4), decoded.pixels.left(4));
    EXPECT_EQ(kept.pixels.right(4), QByteArray("MARK")) << "the second read came from the kept file";
    EXPECT_EQ(kept.image("house/cottage").size(), decoded.image("house/cottage").size());
}

TEST(DecodedSheetCache, DecodesAgainWhenTheKeptFileDoesNotFit)
{
    const QByteArray red = pngOf(QColor(255, 0, 0));
    const struct {
        const char* what;
        QByteArray png;
        std::function<void()> spoil;
    } cases[] = {
        {"another picture (a new build)", pngOf(QColor(0, 0, 255)), [] {}},
        {"a file cut short", red,
         [] {
             QFile file(DecodedSheetCache::path());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // The header still stands for 16 × 8 pixels, so the data is now one byte short of
             // 512.
             file.resize(file.size() - 1);
         }},
        {"a file of something else", red,
         [] {
             QFile file(DecodedSheetCache::path());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Nine bytes replace the magic and the byte after it; the file's size and the marker
             // at its end stay unchanged.
             file.write("NOTASHEET");
         }},
    };
    for (const auto& spoiled : cases) {
        SCOPED_TRACE(spoiled.what);
        KeptSheetFolder folder;
        WorldAtlas::fromData(json, red);
        // The marker goes in before the file is spoiled, so a wrongly accepted file would show it.
        // For the file cut short, the size check below tells instead.
        markKeptPixels();
        spoiled.spoil();
        const WorldAtlas atlas = WorldAtlas::fromData(json, spoiled.png);
        EXPECT_NE(atlas.pixels.right(4), QByteArray("MARK"));
        EXPECT_EQ(atlas.pixels.size(), 16 * 8 * 4);
        EXPECT_EQ(DecodedSheetCache::find(spoiled.png).has_value(), true) << "the fresh decode is kept";
    }
}

TEST(DecodedSheetCache, KeepsNothingWithoutAFolder)
{
    DecodedSheetCache::setFolder(QString());
    const QByteArray red = pngOf(QColor(255, 0, 0));
    WorldAtlas::fromData(json, red);
    EXPECT_TRUE(DecodedSheetCache::path().isEmpty());
    EXPECT_FALSE(DecodedSheetCache::find(red));
}

TEST(DecodedSheetCache, AHeaderWithSidesTooLargeToMultiplyIsNotOurs)
{
    KeptSheetFolder folder;
    const QByteArray red = pngOf(QColor(255, 0, 0));
    // Our magic and this picture's key, with the largest sides a header holds.
    QByteArray header("ZWSHEET1", 8);
    // Squared and taken times 4 bytes a pixel, this comes close to 2 to the power of 66, so a
    // length check by plain 64-bit multiplication would overflow.
    const quint32 side = 0xFFFFFFFFu;
    header.append(reinterpret_cast<const char*>(&side), sizeof side);
    header.append(reinterpret_cast<const char*>(&side), sizeof side);
    // SHA-1 gives 20 bytes, which makes the header 8 + 4 + 4 + 20 + 4 = 40. Magic and key both
    // fit, so the refusal has to come from the sides.
    header.append(QCryptographicHash::hash(red, QCryptographicHash::Sha1));
    header.append(QByteArray(4, '\0'));
    ASSERT_EQ(header.size(), 40);
    // Nothing has been decoded into this folder yet, so its directory has to be made here.
    QDir().mkpath(QFileInfo(DecodedSheetCache::path()).absolutePath());
    QFile file(DecodedSheetCache::path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header + QByteArray(64, '\0'));
    // Closing flushes the bytes, so find() sees the whole file.
    file.close();
    EXPECT_FALSE(DecodedSheetCache::find(red).has_value());
}
