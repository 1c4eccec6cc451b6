#include "ZazorKit/models/DeviceStorage.h"

#include "testing/RunTask.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace device_storage_looks_test {

// A loader that counts its calls and answers fixed bytes.
struct Loader {
    int calls = 0;
    QByteArray bytes = QByteArrayLiteral("\x89PNG picture");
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
