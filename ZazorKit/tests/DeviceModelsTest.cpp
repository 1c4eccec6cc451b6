/*
 * Checks the handling of model files on the device: which records are usable, which models fit the
 * memory and disk, and how files are named, verified, counted and removed. The record's SHA-256
 * digest ties these together, as it names the file and proves its content. The file tests work in
 * temporary folders and write small bodies in place of models, so sizes in the records are a few
 * bytes.
 */
#include "ZazorKit/models/DeviceModels.h"

#include "testing/TempDir.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

using DeviceModels::DeviceModel;

// The defaults suit tests that look only at the digest; the address is never loaded here.
DeviceModel model(const QString& sha, qint64 size = 10, qint64 minRam = 4, const QString& id = QStringLiteral("m"))
{
    return DeviceModel{id, QUrl(QStringLiteral("https://example.org/m.gguf")), size, sha, minRam, std::nullopt};
}

// 16 digits and 48 zeros make 64, the length of a SHA-256 digest in hexadecimal.
const QString digest = QStringLiteral("0123456789abcdef") + QString(48, QLatin1Char('0'));

// Two records that share the first digits of their digests name two files.
TEST(DeviceModelsTest, namesFilesAfterTheWholeDigestInLowerCase)
{
    const DeviceModel m = model(digest);
    EXPECT_EQ(DeviceModels::file(m, QStringLiteral("/f")), QStringLiteral("/f/") + digest + QStringLiteral(".gguf"));
    EXPECT_EQ(DeviceModels::partFile(m, QStringLiteral("/f")), QStringLiteral("/f/") + digest + QStringLiteral(".part"));
    // A record may give its digest in upper case and must still find the same file, also where
    // file names are case-sensitive.
    EXPECT_EQ(DeviceModels::file(model(digest.toUpper()), QStringLiteral("/f")), DeviceModels::file(m, QStringLiteral("/f")));
    // Differs only in the last digit, so any shortening of the name would make the two files
    // collide.
    const DeviceModel sharingTheStart = model(digest.left(63) + QLatin1Char('1'));
    EXPECT_NE(DeviceModels::file(sharingTheStart, QStringLiteral("/f")), DeviceModels::file(m, QStringLiteral("/f")));
}

TEST(DeviceModelsTest, keepsOnlyRecordsWithAWholeDigestAndASizeInLowerCase)
{
    struct Case {
        QString sha;
        qint64 size;
        bool usable;
    };
    // The digest becomes a file name, so its length alone isn't enough. The path-like text has 19
    // + 45 = 64 characters and fails only because they are not all hexadecimal digits; the row
    // ending in g fails for the same reason.
    const QList<Case> cases{
        {digest, 1, true},
        {digest.toUpper(), 1, true},
        {digest.left(63), 1, false},
        {digest + QLatin1Char('0'), 1, false},
        {QStringLiteral("../../../etc/passwd") + QString(45, QLatin1Char('a')), 1, false},
        {QString(63, QLatin1Char('a')) + QLatin1Char('g'), 1, false},
        {digest, 0, false},
        {digest, -5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceModels::isUsable(model(c.sha, c.size)), c.usable) << c.sha.toStdString() << ' ' << c.size;
    // The record of size 0 is dropped, and the one kept comes out with its digest in lower case.
    EXPECT_EQ(DeviceModels::usable({model(digest, 0), model(digest.toUpper(), 3)}), QList<DeviceModel>{model(digest, 3)});
}

TEST(DeviceModelsTest, spaceClampsWhatIsHeldAndFitsWithoutAReading)
{
    struct Case {
        qint64 model, downloaded;
        std::optional<qint64> available;
        qint64 remaining;
        bool fits;
    };
    // What is downloaded is held between 0 and the model's size: 150 of 100 leaves 0 bytes to
    // load, and -5 leaves 100, which fits into 100 but not into 99. Without a reading of the free
    // space the model counts as fitting.
    const QList<Case> cases{
        {100, 150, 0, 0, true},
        {100, -5, 100, 100, true},
        {100, -5, 99, 100, false},
        {100, 40, std::nullopt, 60, true},
        {100, 40, 59, 60, false},
    };
    for (const Case& c : cases) {
        const DeviceModels::Space space(c.model, c.downloaded, c.available);
        EXPECT_EQ(space.remainingBytes, c.remaining);
        EXPECT_EQ(space.fits(), c.fits);
    }
}

TEST(DeviceModelsTest, memoryFitRoundsToTheNearestGibibyte)
{
    const quint64 gib = 1ULL << 30;
    struct Case {
        quint64 ram;
        qint64 minRam;
        bool kept;
    };
    // Memory is rounded before it is compared: 15.6 GiB counts as 16 and satisfies a model that
    // needs 16, while 15.4 counts as 15 and doesn't. Systems often report a little less than the
    // memory fitted, so an exact comparison would refuse such machines.
    const QList<Case> cases{
        {8 * gib, 8, true}, {8 * gib, 9, false}, {16 * gib, 16, true}, {quint64(15.6 * double(gib)), 16, true},
        {quint64(15.4 * double(gib)), 16, false}, {0, 0, true}, {0, 1, false}, {0, -1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceModels::available({model(digest, 1, c.minRam)}, c.ram).size(), c.kept ? 1 : 0)
            << c.ram << ' ' << c.minRam;
    // Filtering keeps the given order, which matters because wakeOptions() recommends the first
    // model it gets.
    const QList<DeviceModel> order{model(digest, 1, 2, QStringLiteral("a")), model(digest, 1, 99, QStringLiteral("b")),
                                   model(digest, 1, 1, QStringLiteral("c"))};
    const QList<DeviceModel> kept = DeviceModels::available(order, 8 * gib);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(0).id, QStringLiteral("a"));
    EXPECT_EQ(kept.at(1).id, QStringLiteral("c"));
}

TEST(DeviceModelsTest, wakeOptionsRecommendTheFirstModel)
{
    EXPECT_TRUE(DeviceModels::wakeOptions({}, false).isEmpty());
    // The flag alone is enough for there to be something to offer, even without a model.
    EXPECT_FALSE(DeviceModels::wakeOptions({}, true).isEmpty());
    const DeviceModel a = model(digest, 1, 1, QStringLiteral("a"));
    const DeviceModel b = model(digest, 1, 1, QStringLiteral("b"));
    const DeviceModels::WakeOptions options = DeviceModels::wakeOptions({a, b}, false);
    EXPECT_EQ(options.recommended, a);
    EXPECT_EQ(options.others, QList<DeviceModel>{b});
}

TEST(DeviceModelsTest, installedMeansTheExactSizeAndRemovalTakesOnlyThatModel)
{
    const TempDir dir;
    // The record says 4 bytes, and its digest matches none of the bodies written below.
    // isInstalled() still accepts "abcd", so it judges by size alone; the content is checked by
    // verifyDownloaded().
    const DeviceModel m = model(digest, 4);
    const DeviceModel other = model(QString(64, QLatin1Char('b')), 2);
    const QString name = QFileInfo(DeviceModels::file(m, dir.path())).fileName();
    const QString part = QFileInfo(DeviceModels::partFile(m, dir.path())).fileName();
    EXPECT_FALSE(DeviceModels::isInstalled(m, dir.path()));
    dir.writeFile(name, "abc");
    EXPECT_FALSE(DeviceModels::isInstalled(m, dir.path()));
    dir.writeFile(name, "abcd");
    dir.writeFile(part, "ab");
    dir.writeFile(QFileInfo(DeviceModels::file(other, dir.path())).fileName(), "xy");
    dir.writeFile(QStringLiteral("staged.download"), "123");
    EXPECT_TRUE(DeviceModels::isInstalled(m, dir.path()));
    // The model, its part, the other model and the staged download all count, whatever their
    // names.
    EXPECT_EQ(DeviceModels::usedBytes(dir.path()), 4 + 2 + 2 + 3);

    DeviceModels::remove(m, dir.path());
    DeviceModels::remove(m, dir.path());  // nothing left: no failure
    EXPECT_FALSE(dir.exists(name));
    EXPECT_FALSE(dir.exists(part));
    EXPECT_TRUE(DeviceModels::isInstalled(other, dir.path()));

    // Clears the files but leaves the folder itself in place.
    DeviceModels::removeAll(dir.path());
    EXPECT_EQ(DeviceModels::usedBytes(dir.path()), 0);
    EXPECT_TRUE(QDir(dir.path()).exists());
    // A folder that doesn't exist counts as empty and is no error.
    EXPECT_EQ(DeviceModels::usedBytes(dir.filePath(QStringLiteral("missing"))), 0);
}

// A file named by the first 16 digest digits takes the model's own name
// only once its whole digest is proven; a record that shares those digits
// does not get it.
TEST(DeviceModelsTest, anInstalledFileOfTheEarlierNamingIsAdoptedByItsDigest)
{
    const TempDir dir;
    const QByteArray body = "model bytes";
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    // In upper case, so adoption has to ignore the case when it compares the digest with that of
    // the file.
    const DeviceModel mine = model(sha.toUpper(), body.size());
    // Shares the 16 digits that form the earlier name and the size, so only hashing the file can
    // tell it from the real owner.
    const DeviceModel sharing = model(sha.left(16) + QString(48, QLatin1Char('0')), body.size());
    dir.writeFile(sha.left(16) + QStringLiteral(".gguf"), body);
    dir.writeFile(sha.left(16) + QStringLiteral(".part"), "half");

    // hasLegacyFile() goes by name and size, so a yes doesn't promise that adoption will succeed;
    // a size one byte off is already a no.
    EXPECT_TRUE(DeviceModels::hasLegacyFile(sharing, dir.path()));
    EXPECT_FALSE(DeviceModels::adoptLegacyFile(sharing, dir.path()));
    EXPECT_FALSE(DeviceModels::isInstalled(sharing, dir.path()));
    EXPECT_FALSE(DeviceModels::hasLegacyFile(model(sha, body.size() + 1), dir.path()));

    // This works only because the refusal above left the file where it was. Once adopted, the file
    // is gone from its earlier name, so a second attempt finds nothing.
    EXPECT_TRUE(DeviceModels::adoptLegacyFile(mine, dir.path()));
    EXPECT_TRUE(DeviceModels::isInstalled(mine, dir.path()));
    EXPECT_FALSE(DeviceModels::hasLegacyFile(mine, dir.path()));
    EXPECT_FALSE(DeviceModels::adoptLegacyFile(mine, dir.path()));

    // A part can't be proven by the digest of the whole file, so it is taken over with its content
    // as it stands.
    DeviceModels::adoptLegacyPart(mine, dir.path());
    EXPECT_EQ(dir.readFile(QFileInfo(DeviceModels::partFile(mine, dir.path())).fileName()), QByteArray("half"));
}

TEST(DeviceModelsTest, verificationComparesTheSizeThenTheDigest)
{
    const TempDir dir;
    const QByteArray body = "model bytes";
    dir.writeFile(QStringLiteral("f"), body);
    const QString path = dir.filePath(QStringLiteral("f"));
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(DeviceModels::sha256(path), sha);

    EXPECT_NO_THROW(DeviceModels::verifyDownloaded(path, model(sha, body.size())));
    EXPECT_NO_THROW(DeviceModels::verifyDownloaded(path, model(sha.toUpper(), body.size())));
    // First the right digest with a size one byte too large, then the right size with another
    // digest: either mismatch is a Failure.
    EXPECT_THROW(DeviceModels::verifyDownloaded(path, model(sha, body.size() + 1)), DeviceModels::Failure);
    EXPECT_THROW(DeviceModels::verifyDownloaded(path, model(digest, body.size())), DeviceModels::Failure);
    // A file that can't be read throws as well, so a missing download never passes as verified.
    EXPECT_THROW(DeviceModels::verifyDownloaded(dir.filePath(QStringLiteral("none")), model(sha, 1)),
                 std::runtime_error);
    EXPECT_THROW(DeviceModels::sha256(dir.filePath(QStringLiteral("none"))), std::runtime_error);
}

TEST(DeviceModelsTest, theFolderIsMadeInTheApplicationDataFolder)
{
    const TempDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    // folder() creates what it returns, so it must run while the variable points to the temporary
    // folder; otherwise the test would make a folder in the user's own data.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString folder = DeviceModels::folder();
    qputenv("XDG_DATA_HOME", before);
    EXPECT_TRUE(folder.startsWith(data.path()));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Models")));
    EXPECT_TRUE(QDir(folder).exists());
}

}  // namespace
