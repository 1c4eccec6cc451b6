/*
 * Checks that a TempDir creates the nested folders of a written file, throws when an absent file
 * is read, and deletes its directory when destroyed.
 */
#include "testing/TempDir.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

TEST(TempDir, WritesReadsAndIsRemovedWithTheObject)
{
    QString path;
    {
        TempDir dir;
        path = dir.path();
        dir.writeFile("nested/folder/file.json", "{}");
        EXPECT_TRUE(dir.exists("nested/folder/file.json"));
        EXPECT_EQ(dir.readFile("nested/folder/file.json"), QByteArray("{}"));
        EXPECT_THROW(dir.readFile("missing"), std::runtime_error);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
