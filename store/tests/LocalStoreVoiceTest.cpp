/*
 * Checks how voice recordings are named, replaced, measured, removed by chat and pruned by age,
 * all as files next to a user's database. The functions are static and find a file from the user,
 * chat and message ids. Each test therefore creates a DataHome first, under which the paths lie,
 * and keeps it until the end.
 */
#include "store/LocalStore.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace store_fixtures;

namespace local_store_voice_test {

// Pruning goes by the modification time, so a test sets it by hand instead of waiting.
void age(const QString& path, const QDateTime& modified)
{
    QFile file(path);
    // ReadWrite keeps the content, whereas WriteOnly alone would empty the file and change the
    // measured size.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

}  // namespace local_store_voice_test

using namespace local_store_voice_test;

TEST(LocalStoreVoice, RecordingsGetFixedSafeNamesBesideTheDatabase)
{
    DataHome home;
    EXPECT_EQ(LocalStore::assistantVoiceSize("u1"), 0);
    const QString a = LocalStore::assistantVoiceURL("u1", "chat/1", "msg:1");
    const QString b = LocalStore::assistantVoiceURL("u1", "chat/1", "msg?1");
    // Ids that differ only in a character unfit for file names must not share a file.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(LocalStore::databaseURL("u1") + ".assistant-voice/"));
    EXPECT_EQ(QFileInfo(a).fileName(), LocalStore::voiceName("msg:1") + ".wav");
    // The name is pinned because a saved recording is found again only while its id gives the same
    // name.
    EXPECT_EQ(LocalStore::voiceName("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    LocalStore::saveAssistantVoice("RIFF-one", "u1", "chat/1", "msg:1");
    LocalStore::saveAssistantVoice("RIFF-two!", "u1", "chat/1", "msg:1");  // replaces
    LocalStore::saveAssistantVoice("RIFF", "u1", "chat/2", "msg:2");
    EXPECT_EQ(home.dir().readFile(a.mid(home.dir().path().size() + 1)), "RIFF-two!");
    // The replaced text no longer counts: 9 bytes for "RIFF-two!" and 4 for "RIFF".
    EXPECT_EQ(LocalStore::assistantVoiceSize("u1"), 9 + 4);

    LocalStore::removeAssistantVoiceChat("u1", "chat/2");
    // Removing a chat without recordings changes nothing.
    LocalStore::removeAssistantVoiceChat("u1", "never");
    EXPECT_EQ(LocalStore::assistantVoiceSize("u1"), 9);
}

TEST(LocalStoreVoice, PruningDeletesOldRecordingsAndEmptiedChats)
{
    DataHome home;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    LocalStore::saveAssistantVoice("old", "u1", "c1", "m1");
    LocalStore::saveAssistantVoice("new", "u1", "c1", "m2");
    LocalStore::saveAssistantVoice("old", "u1", "c2", "m3");
    age(LocalStore::assistantVoiceURL("u1", "c1", "m1"), now.addDays(-8));
    age(LocalStore::assistantVoiceURL("u1", "c1", "m2"), now.addDays(-6));
    age(LocalStore::assistantVoiceURL("u1", "c2", "m3"), now.addDays(-40));
    const QString chat2 = QFileInfo(LocalStore::assistantVoiceURL("u1", "c2", "m3")).absolutePath();

    // Zero days means no pruning, so even the recording of 40 days stays.
    LocalStore::pruneAssistantVoice("u1", 0, now);
    EXPECT_EQ(LocalStore::assistantVoiceSize("u1"), 9);

    // With 7 days the recording of 8 days goes and the one of 6 stays. The second chat loses its
    // only file and with it its folder.
    LocalStore::pruneAssistantVoice("u1", 7, now);
    EXPECT_FALSE(QFile::exists(LocalStore::assistantVoiceURL("u1", "c1", "m1")));
    EXPECT_TRUE(QFile::exists(LocalStore::assistantVoiceURL("u1", "c1", "m2")));
    EXPECT_FALSE(QFileInfo::exists(chat2));
    EXPECT_EQ(LocalStore::assistantVoiceSize("u1"), 3);
}
