#include "store/workspace/EarlierGuestWorkspace.h"

#include "store/LocalStore.h"
#include "testing/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

namespace earlier_guest_workspace_test {

AuthUser guest(const QString& id)
{
    return AuthUser(id, QString(), std::nullopt, std::nullopt, std::nullopt, QStringLiteral("user"),
                    QStringLiteral("active"));
}

// Store files of one folder, each named as the store names its own.
class EarlierGuestWorkspaceTest : public ::testing::Test {
protected:
    TempDir folder;

    QString fileOf(const QString& id) const { return folder.filePath(QStringLiteral("zazor-") + id + ".sqlite"); }

    void store(const QString& fileId, const QList<QPair<QString, QString>>& meta)
    {
        const std::unique_ptr<LocalStore> made = LocalStore::open(fileOf(fileId));
        for (const auto& [key, value] : meta)
            made->setMeta(key, value);
    }
    void guestStore(const QString& id, const QList<QPair<QString, QString>>& more = {})
    {
        QList<QPair<QString, QString>> meta{
            {QStringLiteral("localUser"), QString::fromUtf8(QJsonDocument(guest(id).toJson().toObject()).toJson())}};
        store(id, meta + more);
    }
    std::optional<QString> foundId(const QStringList& named = {}) const
    {
        const std::optional<EarlierGuestWorkspace> found = EarlierGuestWorkspace::find(folder.path(), named);
        return found ? std::optional(found->user.id) : std::nullopt;
    }
};

// Only a guest's own store is a workspace: an account's, a move finished
// into an account, a file of another program, one named for another user.
TEST_F(EarlierGuestWorkspaceTest, OnlyAGuestsOwnStoreIsFound)
{
    store(QStringLiteral("account1"), {{QStringLiteral("cursor"), QStringLiteral("7")}});
    guestStore(QStringLiteral("moved"), {{QStringLiteral("localTransferOwner"), QStringLiteral("account1")},
                                         {QStringLiteral("localTransferComplete"), QStringLiteral("true")}});
    folder.writeFile(QStringLiteral("zazor-junk.sqlite"), QByteArray(4096, 'x'));
    guestStore(QStringLiteral("g1"));
    ASSERT_TRUE(QFile::rename(fileOf(QStringLiteral("g1")), fileOf(QStringLiteral("copied"))));
    EXPECT_EQ(foundId(), std::nullopt);

    guestStore(QStringLiteral("g2"));
    EXPECT_EQ(foundId(), QStringLiteral("g2"));
    EXPECT_FALSE(EarlierGuestWorkspace::find(folder.path())->transferAccount.has_value());
}

// Of two, the one the settings still name wins, else the one written last;
// a move under way says the account it is bound to.
TEST_F(EarlierGuestWorkspaceTest, TheNamedOrLatestWorkspaceIsFoundWithItsMove)
{
    guestStore(QStringLiteral("older"), {{QStringLiteral("localTransferOwner"), QStringLiteral("account1")}});
    QFile older(fileOf(QStringLiteral("older")));
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), QFileDevice::FileModificationTime));
    older.close();
    QFile::remove(fileOf(QStringLiteral("older")) + "-wal");
    guestStore(QStringLiteral("newer"));
    EXPECT_EQ(foundId(), QStringLiteral("newer"));
    EXPECT_EQ(foundId({QStringLiteral("app"), QStringLiteral("older")}), QStringLiteral("older"));
    EXPECT_EQ(EarlierGuestWorkspace::find(folder.path(), {QStringLiteral("older")})->transferAccount,
              QStringLiteral("account1"));
}

}  // namespace earlier_guest_workspace_test
