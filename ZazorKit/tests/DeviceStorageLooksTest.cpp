#include "ZazorKit/models/DeviceStorage.h"

#include "testing/PictureBytes.h"
#include "testing/RunTask.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace device_storage_looks_test {

// A small picture, as the service sends looks.
QByteArray picture(QColor colour)
{
    return pngOfColour(colour);
}

// A loader that counts its calls and answers fixed bytes.
struct Loader {
    int calls = 0;
    QByteArray bytes = picture(Qt::darkGreen);
    std::function<QCoro::Task<QByteArray>()> fn()
    {
        return [this]() -> QCoro::Task<QByteArray> {
            ++calls;
            const QByteArray answer = bytes;
            co_return answer;
        };
    }
};

class DeviceStorageLooks : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (const std::optional<QString> folder = DeviceStorage::accountFolder(QStringLiteral("acc-looks")))
            QDir(*folder).removeRecursively();
        DeviceStorage::setCurrentAccount(std::nullopt);
    }
};

// An account keeps a picture once loaded and answers it from its folder
// after; without an account the service answers every time.
TEST_F(DeviceStorageLooks, AnAccountKeepsAPictureAndAGuestLoadsItEachTime)
{
    Loader loader;
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-1"), loader.fn())), loader.bytes);
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-1"), loader.fn())), loader.bytes);
    EXPECT_EQ(loader.calls, 2);

    DeviceStorage::setCurrentAccount(QStringLiteral("acc-looks"));
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-1"), loader.fn())), loader.bytes);
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-1"), loader.fn())), loader.bytes);
    EXPECT_EQ(loader.calls, 3);
    const QDir looks(*DeviceStorage::accountFolder(QStringLiteral("acc-looks")) + QStringLiteral("/looks"));
    EXPECT_EQ(looks.entryList(QDir::Files).size(), 1);

    // Erasing the account's files empties its looks.
    DeviceStorage::eraseAccount(QStringLiteral("acc-looks"));
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-1"), loader.fn())), loader.bytes);
    EXPECT_EQ(loader.calls, 4);
}

// Once one picture is kept, another is still loaded and kept, not read as
// the empty file its probe would have made; a kept file that is empty or
// no picture is a miss and is replaced; a hit refreshes the file's time.
TEST_F(DeviceStorageLooks, EveryPictureIsLoadedUntilItsOwnIsKept)
{
    DeviceStorage::setCurrentAccount(QStringLiteral("acc-looks"));
    Loader first;
    Loader second;
    second.bytes = picture(Qt::red);
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-1"), first.fn())), first.bytes);
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-2"), second.fn())), second.bytes);
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-2"), second.fn())), second.bytes);
    EXPECT_EQ(second.calls, 1);
    const QDir looks(*DeviceStorage::accountFolder(QStringLiteral("acc-looks")) + QStringLiteral("/looks"));
    EXPECT_EQ(looks.entryList(QDir::Files).size(), 2);

    for (const QByteArray& kept : {QByteArray(), QByteArrayLiteral("cut sho")}) {
        const QString path = looks.filePath(QString::fromLatin1(
            QCryptographicHash::hash("img-3", QCryptographicHash::Sha256).toHex()));
        QFile stray(path);
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.write(kept);
        stray.close();
        Loader third;
        third.bytes = picture(Qt::blue);
        EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-3"), third.fn())), third.bytes);
        EXPECT_EQ(third.calls, 1);
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), third.bytes) << "kept in its place";
    }

    const QString kept = looks.filePath(looks.entryList(QDir::Files).first());
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    for (const char* key : {"img-1", "img-2", "img-3"})
        runTask(DeviceStorage::lookImage(QString::fromLatin1(key), first.fn()));
    EXPECT_GT(QFileInfo(kept).lastModified(), old.addDays(1)) << "a hit refreshes its time";
    EXPECT_EQ(first.calls, 1);
}

// Under the usual umask a kept picture is the user's alone.
TEST_F(DeviceStorageLooks, AKeptPictureIsTheUsersAlone)
{
    const mode_t before = ::umask(022);
    Loader loader;
    DeviceStorage::setCurrentAccount(QStringLiteral("acc-looks"));
    runTask(DeviceStorage::lookImage(QStringLiteral("img-1"), loader.fn()));
    ::umask(before);
    const QDir looks(*DeviceStorage::accountFolder(QStringLiteral("acc-looks")) + QStringLiteral("/looks"));
    const QStringList kept = looks.entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(looks.filePath(kept.first())).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A picture that arrives after the account changed is not kept for either.
TEST_F(DeviceStorageLooks, APictureLoadedAcrossAnAccountChangeIsNotKept)
{
    DeviceStorage::setCurrentAccount(QStringLiteral("acc-looks"));
    Loader loader;
    const std::function<QCoro::Task<QByteArray>()> switching = [&loader]() -> QCoro::Task<QByteArray> {
        ++loader.calls;
        DeviceStorage::setCurrentAccount(QStringLiteral("acc-other"));
        DeviceStorage::setCurrentAccount(QStringLiteral("acc-looks"));
        const QByteArray answer = loader.bytes;
        co_return answer;
    };
    EXPECT_EQ(runTask(DeviceStorage::lookImage(QStringLiteral("img-2"), switching)), loader.bytes);
    const QDir looks(*DeviceStorage::accountFolder(QStringLiteral("acc-looks")) + QStringLiteral("/looks"));
    EXPECT_TRUE(looks.entryList(QDir::Files).isEmpty());
}

}  // namespace device_storage_looks_test
