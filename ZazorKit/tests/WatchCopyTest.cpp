/*
 * Covers what travels between phone and watch: the reduced snapshot and schedule made for the
 * watch, the section links, the command and packet JSON, and the merging of a received packet into
 * the stored snapshot. The first tests work on snapshots in memory; the last goes through a
 * temporary folder, where each received packet builds on the file the one before left behind. The
 * entries, times and the snapshot owned by T1 come from the shared fixture.
 */
#include "ZazorKit/exchange/WatchCommand.h"
#include "ZazorKit/exchange/WatchSection.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"
#include "api/client/Json.h"

using namespace exchange_fixture;

TEST(WatchCopy, LimitsOrderAndTrimming)
{
    QList<WidgetSnapshot::Entry> open;
    for (int i = 0; i < 57; ++i)
        open << entry(QStringLiteral("t%1").arg(i, 2, 10, QChar(u'0')), at(10, 12));
    WidgetSnapshot s(at(10, 8), "en", open, {}, {});
    WidgetSnapshot watch = s.forWatch(at(10, 10));
    EXPECT_EQ(watch.open.size(), 50);
    // 57 entries against a limit of 50 leave 7, reported as a count so that the watch can still
    // tell they exist.
    EXPECT_EQ(watch.watchMoreCount, 7);
    // The copy carries the time it was made for, 10:00, not the 08:00 of its source.
    EXPECT_EQ(watch.createdAt, at(10, 10));
    EXPECT_TRUE(watch.upcoming && watch.unscheduled && watch.habits);
    EXPECT_FALSE(watch.open.first().canMoveToMorning.has_value());

    // Present and undated tasks first, overdue ones last.
    WidgetSnapshot mixed(at(10, 8), "en", {entry("old", at(9, 12)), entry("undated", std::nullopt), entry("soon", at(10, 11))},
                         {}, {});
    QStringList order;
    for (const auto& e : mixed.forWatch(at(10, 10)).open)
        order << e.id;
    // Undated tasks count as due at the display time.
    EXPECT_EQ(order, (QStringList{"undated", "soon", "old"}));

    // Titles are cut to whole characters within 240 bytes.
    WidgetSnapshot::Entry longTitle = entry("long", at(10, 12));
    // One byte per letter, so the cut falls exactly on 240. The Cyrillic title takes 1 + 130 * 2 =
    // 261 bytes; 119 letters fit in 1 + 238 = 239, and one more would end at 241.
    longTitle.title = QString(300, u'a');
    WidgetSnapshot::Entry cyrillic = entry("cyr", at(10, 12));
    cyrillic.title = QString(130, QChar(0x0416));  // two bytes each
    cyrillic.title.prepend(u'a');                   // the 120th letter would straddle 240 bytes
    WidgetSnapshot titles(at(10, 8), "en", {longTitle, cyrillic}, {}, {});
    const WidgetSnapshot trimmed = titles.forWatch(at(10, 10));
    for (const auto& e : trimmed.open) {
        if (e.id == QStringLiteral("long"))
            EXPECT_EQ(e.title.size(), 240);
        else
            EXPECT_EQ(e.title.toUtf8().size(), 239);
    }
}

TEST(WatchCopy, ScheduleSkipsDoneUntimedAndPastEntries)
{
    // Due after "nine" but starting before it, at 08:00; coming first in the result shows that the
    // start time decides the order.
    WidgetSnapshot::Entry startsEarly = entry("early", at(10, 10));
    startsEarly.startAt = at(10, 8);
    WidgetSnapshot::Entry untimed = entry("untimed", at(10, 23, 59));
    untimed.hasClock = false;
    WidgetSnapshot s(at(10, 7), "en", {entry("past", at(10, 6)), entry("nine", at(10, 9)), startsEarly, untimed}, {}, {});
    QStringList order;
    for (const auto& e : s.watchSchedule(at(10, 7)))
        order << e.id;
    EXPECT_EQ(order, (QStringList{"early", "nine"}));
}

TEST(WatchCopy, SectionsAndCommands)
{
    // A link must match exactly: capitals, a further path, a query or another scheme give no
    // section.
    EXPECT_EQ(WatchSections::fromUrl("zazor-watch://habits"), WatchSection::habits);
    for (const char* bad : {"zazor-watch://HABITS", "zazor-watch://habits/x", "zazor-watch://habits?x=1", "other://tasks"})
        EXPECT_EQ(WatchSections::fromUrl(QString::fromLatin1(bad)), std::nullopt) << bad;

    const WatchCommand command(WidgetAction(WidgetAction::Kind::complete, "a", at(10, 9), "T1", 1));
    EXPECT_EQ(WatchCommand::fromJson(command.toJson()), command);
    EXPECT_EQ(command.id(), command.complete()->id());
    // A command holds one payload, so JSON with both is refused rather than one of them being
    // picked. A packet with nothing but its acknowledgements is refused too.
    EXPECT_THROW(WatchCommand::fromJson(JsonReader::parse(R"({"complete":{"_0":{}},"capture":{"_0":{}}})")),
                 JsonDecodingError);
    EXPECT_THROW(WatchPacket::fromJson(JsonReader::parse(R"({"acknowledged":[]})")), JsonDecodingError);
}

TEST(WatchCopy, ReceivingPacketsKeepsPendingWorkOfTheSameHost)
{
    TempDir dir;
    WidgetSnapshot stored = ownedSnapshot();
    const WidgetAction done(WidgetAction::Kind::complete, "b", at(10, 9), "T1", 1);
    WidgetAction acknowledged(WidgetAction::Kind::complete, "a", at(10, 9), "T1", 1);
    // The receipt is what a packet acknowledges: "r1" below removes this action, while the one for
    // "b" has none and stays pending.
    acknowledged.watchReceiptId = "r1";
    stored.actions = QList<WidgetAction>{done, acknowledged};
    WidgetFiles::save(stored, dir.path());

    // An older packet from the same host is dropped.
    WidgetSnapshot older = ownedSnapshot();
    older.createdAt = at(10, 7);
    older.receiveFromPhone({}, dir.path());
    EXPECT_EQ(WidgetSnapshot::read(dir.path())->actions->size(), 2);

    WidgetSnapshot packet = ownedSnapshot();
    packet.createdAt = at(10, 8);
    packet.receiveFromPhone({"r1"}, dir.path());
    WidgetSnapshot now = *WidgetSnapshot::read(dir.path());
    ASSERT_EQ(now.actions->size(), 1);
    EXPECT_EQ(now.actions->first().itemId, QStringLiteral("b"));
    // The packet still lists "b" as open; the pending completion is applied to it again on
    // arrival, or the finished task would come back.
    EXPECT_EQ(now.doneToday.first().id, QStringLiteral("b"));

    // A new host retires the old token and drops its pending work.
    WidgetSnapshot otherHost = ownedSnapshot();
    otherHost.ownerId = "T2";
    otherHost.receiveFromPhone({}, dir.path());
    now = *WidgetSnapshot::read(dir.path());
    EXPECT_EQ(now.retiredWatchOwners, QStringList{"T1"});
    EXPECT_FALSE(now.actions.has_value());
    // Later than anything stored, so age cannot be the reason for refusing it: T1 is retired, and
    // its packets no longer replace those of T2.
    packet.createdAt = at(12, 8);
    packet.receiveFromPhone({}, dir.path());
    EXPECT_EQ(WidgetSnapshot::read(dir.path())->ownerId, QStringLiteral("T2"));
}
