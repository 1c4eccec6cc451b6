/*
 * Checks how an account's queue of voice captures is stored, counted for its notification and
 * picked for immediate review. The storage tests write through one account or straight into
 * defaults and then ask account() again, so what they compare has gone through JSON. Entries that
 * cannot be read leave the queue for a separate set-aside list. The notification follows the queue
 * and goes when the queue is emptied.
 */
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/voice/VoiceInbox.h"

#include <QtCore/QJsonArray>

namespace voice_inbox_test {

using app_data_fixture::AppDataTest;
using State = VoiceInboxEntry::State;

// The first draft has a date and a recurrence and the second has neither, so one entry takes both
// filled and absent optionals through JSON.
VoiceInboxEntry parsed()
{
    VoiceInboxEntry entry(QStringLiteral("купить хлеб, позвонить маме"), QStringLiteral("s1"), QStringLiteral("i1"),
                          true, QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15, 250), QTimeZone::utc()));
    Recurrence weekly;
    weekly.freq = Recurrence::Freq::weekly;
    entry.setOutcome({{QStringLiteral("Купить хлеб"), QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc()),
                       weekly, QStringLiteral("купить хлеб"), std::nullopt},
                      {QStringLiteral("Позвонить маме"), std::nullopt, std::nullopt, QStringLiteral("позвонить"),
                       std::nullopt}},
                     QStringLiteral("model-1"), QStringLiteral("why"), QStringLiteral("blocked"),
                     QStringLiteral("remote"));
    // Set after setOutcome, so the entry ends up ready whatever state that call leaves.
    entry.setState(State::ready);
    return entry;
}

TEST_F(AppDataTest, TheVoiceInboxSurvivesARestart)
{
    const VoiceInboxEntry full = parsed();
    const VoiceInboxEntry bare(QStringLiteral("call"), std::nullopt, std::nullopt, false,
                               QDateTime::currentDateTimeUtc());
    {
        const auto data = account();
        data->setVoiceInbox({full, bare});
    }
    // Index 1 is the bare entry. Absent optionals are left out of its object, while the empty
    // draft list is still written; keys() returns sorted names, hence the alphabetical list.
    const QJsonObject stored =
        QJsonDocument::fromJson(defaults->value(QStringLiteral("voice-inbox.acc1")).toByteArray()).array().at(1).toObject();
    EXPECT_EQ(stored.keys(), (QStringList{"createdAt", "drafts", "id", "isList", "state", "transcript"}));
    EXPECT_EQ(stored.value("id").toString(), bare.id().toString(QUuid::WithoutBraces).toUpper());

    const auto restarted = account();
    EXPECT_EQ(restarted->voiceInbox(), (QList<VoiceInboxEntry>{full, bare}));
    EXPECT_TRUE(account(QStringLiteral("acc2"))->voiceInbox().isEmpty());
}

TEST_F(AppDataTest, AnUnreadableVoiceEntryIsSetAsideAndTheRestKept)
{
    QJsonObject done = parsed().toJson();
    done.insert("state", "done");
    QJsonObject noTranscript = parsed().toJson();
    noTranscript.remove("transcript");
    const VoiceInboxEntry first(QStringLiteral("one"), std::nullopt, std::nullopt, false,
                                QDateTime::currentDateTimeUtc());
    const VoiceInboxEntry last(QStringLiteral("two"), std::nullopt, std::nullopt, false,
                               QDateTime::currentDateTimeUtc());
    // Three kinds of unreadable element stand between two good ones: an unaccepted state, a bare
    // number and a missing transcript. This also shows that the order of the rest is kept.
    const QJsonArray stored{first.toJson(), done, 7, noTranscript, last.toJson()};
    defaults->setValue("voice-inbox.acc1", QJsonDocument(stored).toJson(QJsonDocument::Compact));

    EXPECT_EQ(account()->voiceInbox(), (QList<VoiceInboxEntry>{first, last}));
    EXPECT_EQ(VoiceInbox::setAside("acc1", *defaults), (QJsonArray{done, 7, noTranscript}));
    // The queue was written back without them: a second start sets nothing
    // aside twice.
    EXPECT_EQ(account()->voiceInbox(), (QList<VoiceInboxEntry>{first, last}));
    EXPECT_EQ(VoiceInbox::setAside("acc1", *defaults).size(), 3);

    // A value that is no JSON at all is set aside whole, as one string, and its key is removed.
    defaults->setValue("voice-inbox.acc2", QByteArray("{not json"));
    EXPECT_TRUE(account(QStringLiteral("acc2"))->voiceInbox().isEmpty());
    EXPECT_EQ(VoiceInbox::setAside("acc2", *defaults), (QJsonArray{"{not json"}));
    EXPECT_FALSE(defaults->contains("voice-inbox.acc2"));
}

TEST_F(AppDataTest, TheReadyNotificationCountsDraftsWhenAllowed)
{
    VoiceInboxEntry none = parsed();
    none.setDrafts({});
    VoiceInboxEntry three = parsed();
    // Drafts are counted without regard to repeats: 3 here, 1 for the ready capture without drafts
    // and 0 for the one not ready yet make 4.
    three.setDrafts({three.drafts().at(0), three.drafts().at(0), three.drafts().at(1)});
    VoiceInboxEntry parsing(QStringLiteral("x"), std::nullopt, std::nullopt, false, QDateTime::currentDateTimeUtc());
    const QList<VoiceInboxEntry> queue{three, parsing, none};
    EXPECT_EQ(VoiceInbox::readyCount(queue), 4);

    notifications.setAuthorization(NotificationCenter::Authorization::notDetermined);
    runTask(VoiceInbox::notify(notifications, 4));
    EXPECT_TRUE(notifications.deliveredIdentifiers().isEmpty());
    notifications.setAuthorization(NotificationCenter::Authorization::authorized);
    runTask(VoiceInbox::notify(notifications, 4));
    EXPECT_EQ(notifications.deliveredIdentifiers(), QStringList{"voice-inbox"});

    const auto data = account();
    // The queue is filled first so that emptying it is a real change, which withdraws the
    // notification and removes the stored key.
    data->setVoiceInbox(queue);
    data->setVoiceInbox({});
    EXPECT_TRUE(notifications.deliveredIdentifiers().isEmpty());
    EXPECT_FALSE(defaults->contains("voice-inbox.acc1"));
}

TEST(VoiceInbox, OpensTheReviewOfARecentEntryOnly)
{
    const QDateTime created(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
    const VoiceInboxEntry entry(QStringLiteral("x"), std::nullopt, std::nullopt, false, created);
    EXPECT_TRUE(VoiceInbox::opensReviewNow(entry, created.addSecs(20), true, false));
    // Exactly 20 s still counts as recent and 20.5 s does not. An age cut to whole seconds would
    // read 20 here and pass wrongly.
    EXPECT_FALSE(VoiceInbox::opensReviewNow(entry, created.addMSecs(20'500), true, false));
    // The entry's age is zero in both last checks, so the flags alone decide.
    EXPECT_FALSE(VoiceInbox::opensReviewNow(entry, created, false, false));
    EXPECT_FALSE(VoiceInbox::opensReviewNow(entry, created, true, true));
}

}  // namespace voice_inbox_test
