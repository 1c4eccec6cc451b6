#include "DozudOruWidgets/timeline/NextTaskProvider.h"
#include "DozudOruWidgets/timeline/ZazorProvider.h"
#include "DozudOruWidgets/timeline/ZazorWidgetLocale.h"
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"
#include "l10n/engine/L10n.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTimeZone>
#include <QtWidgets/QWidget>

#include <memory>

namespace widget_timeline_test {

using exchange_fixture::entry;

QDateTime utc(int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

const Calendar berlin{QTimeZone("Europe/Berlin")};

// The provider's moments and reload, for a fixed clock, in Berlin time:
// an ordinary morning, late evening (the reload waits for midnight), the
// night the clocks go forward and the night they go back.
TEST(WidgetTimelineTest, MomentsAndReloadFollowTheCalendarDay)
{
    struct Case {
        const char* name;
        QDateTime now;
        QDateTime midnight;
        QDateTime dayAfter;
        QDateTime reload;
    };
    const QList<Case> cases{
        {"10:00 CET", utc(3, 10, 9), utc(3, 10, 23), utc(3, 11, 23), utc(3, 10, 9, 30)},
        {"23:45 CET", utc(3, 10, 22, 45), utc(3, 10, 23), utc(3, 11, 23), utc(3, 10, 23)},
        // 28 March 23:45 CET; 29 March is 23 hours long.
        {"spring forward", utc(3, 28, 22, 45), utc(3, 28, 23), utc(3, 29, 22), utc(3, 28, 23)},
        // 24 October 23:50 CEST; 25 October is 25 hours long.
        {"fall back", utc(10, 24, 21, 50), utc(10, 24, 22), utc(10, 25, 23), utc(10, 24, 22)},
    };
    TempDir folder;
    for (const Case& c : cases) {
        const ZazorTimeline timeline = ZazorProvider::timeline(c.now, berlin, folder.path());
        ASSERT_EQ(timeline.entries.size(), 3) << c.name;
        EXPECT_EQ(timeline.entries[0].date, c.now) << c.name;
        EXPECT_EQ(timeline.entries[1].date, c.midnight) << c.name;
        EXPECT_EQ(timeline.entries[2].date, c.dayAfter) << c.name;
        EXPECT_EQ(timeline.reloadAfter, c.reload) << c.name;
        for (const ZazorEntry& e : timeline.entries)
            EXPECT_FALSE(e.snapshot.has_value()) << c.name << ": no file, no snapshot";
    }
}

TEST(WidgetTimelineTest, EntryShownAndNextChangeWalkTheTimeline)
{
    TempDir folder;
    const ZazorTimeline timeline = ZazorProvider::timeline(utc(3, 10, 22, 45), berlin, folder.path());
    EXPECT_EQ(timeline.entryAt(utc(3, 10, 22, 50)).date, utc(3, 10, 22, 45));
    EXPECT_EQ(timeline.entryAt(utc(3, 10, 23, 0, 1)).date, utc(3, 10, 23));
    EXPECT_EQ(timeline.entryAt(utc(3, 10, 22)).date, utc(3, 10, 22, 45)) << "before all: the first";
    EXPECT_EQ(timeline.nextChange(utc(3, 10, 22, 45)), utc(3, 10, 23));
    EXPECT_EQ(timeline.nextChange(utc(3, 12, 0)), timeline.reloadAfter) << "past the last entry: rebuild";
}

// A damaged file must not leave the widgets showing anything; a snapshot of
// an earlier day is seen as of today: its done tasks are not today's, and
// what was due that day is overdue now.
TEST(WidgetTimelineTest, DamagedOrOldSnapshotNeverShowsAnotherDayAsToday)
{
    TempDir folder;
    folder.writeFile(WidgetFiles::snapshotFileName, "{\"createdAt\": \"not a date\", \"open\": [");
    EXPECT_FALSE(ZazorEntry::current(false, utc(3, 10, 9), berlin, folder.path()).snapshot.has_value());
    EXPECT_TRUE(ZazorEntry::current(true, utc(3, 10, 9), berlin, folder.path()).snapshot.has_value())
        << "previews get the sample";

    WidgetSnapshot yesterday = exchange_fixture::ownedSnapshot();
    WidgetSnapshot::Entry finished = entry("done", utc(3, 10, 6));
    finished.done = true;
    finished.completedAt = utc(3, 10, 7);
    yesterday.doneToday = {finished};
    WidgetFiles::save(yesterday, folder.path());

    const ZazorEntry today = ZazorEntry::current(false, utc(3, 11, 9), berlin, folder.path());
    ASSERT_TRUE(today.snapshot.has_value());
    EXPECT_TRUE(today.snapshot->doneToday.isEmpty());
    ASSERT_FALSE(today.snapshot->open.isEmpty());
    for (const WidgetSnapshot::Entry& e : today.snapshot->open) {
        if (e.dueAt && *e.dueAt < utc(3, 10, 23)) {
            EXPECT_TRUE(e.overdue) << qPrintable(e.id);
        }
    }
}

TEST(WidgetTimelineTest, SnapshotLanguageAndSampleTitles)
{
    TempDir folder;
    WidgetSnapshot kazakh = exchange_fixture::ownedSnapshot();
    kazakh.locale = QStringLiteral("kk");
    WidgetFiles::save(kazakh, folder.path());
    ZazorEntry::current(false, utc(3, 10, 9), berlin, folder.path());
    EXPECT_EQ(L10n::locale(), QStringLiteral("kk"));
    const WidgetSnapshot sample = ZazorEntry::sampleSnapshot(utc(3, 10, 9), berlin);
    EXPECT_EQ(sample.open.value(0).title, QStringLiteral("Интернетке төлеу"));
    EXPECT_EQ(sample.open.value(1).dueAt, utc(3, 10, 17)) << "18:00 Berlin";
    EXPECT_TRUE(sample.open.value(0).overdue);
    EXPECT_EQ(sample.tips.size(), 1);
    L10n::configure(QStringLiteral("en"), {});
}

// Until a snapshot names a language, the widgets keep the engine's, at
// first its initial Russian; a snapshot's language then wins, and stays
// when the file goes.
TEST(WidgetTimelineTest, WithoutASnapshotTheWidgetsKeepTheEnginesLanguage)
{
    TempDir folder;
    L10n::configure(QStringLiteral("ru"), {});
    ZazorWidgetsBundle::start(folder.path());
    EXPECT_EQ(L10n::locale(), QStringLiteral("ru")) << "the plug-in starts in the engine's language";
    EXPECT_EQ(ZazorEntry::sampleSnapshot(utc(3, 10, 9), berlin).open.value(0).title, QStringLiteral("Оплатить интернет"));

    // A file that does not read is no snapshot either: the widgets show the
    // signed-out view, in the language they had.
    folder.writeFile(WidgetFiles::snapshotFileName, "{\"createdAt\": ");
    ZazorWidgetsBundle::start(folder.path());
    EXPECT_EQ(L10n::locale(), QStringLiteral("ru"));
    const ZazorEntry unread = ZazorProvider::timeline(utc(3, 10, 9), berlin, folder.path()).entries.value(0);
    EXPECT_FALSE(unread.snapshot.has_value());
    std::unique_ptr<QWidget> today(ZazorWidgetsBundle::find(WidgetShared::todayKind)->view(unread, WidgetFamily::small));
    EXPECT_TRUE(today->findChild<QWidget*>(QStringLiteral("signedOut")));

    WidgetSnapshot kazakh = exchange_fixture::ownedSnapshot();
    kazakh.locale = QStringLiteral("kk");
    WidgetFiles::save(kazakh, folder.path());
    ZazorWidgetsBundle::start(folder.path());
    EXPECT_EQ(L10n::locale(), QStringLiteral("kk"));
    QFile::remove(folder.filePath(WidgetFiles::snapshotFileName));
    ZazorWidgetLocale::apply(WidgetSnapshot::read(folder.path()));
    EXPECT_EQ(L10n::locale(), QStringLiteral("kk"));
    L10n::configure(QStringLiteral("en"), {});
}

// The next-task timeline: one second after each timed task due within the
// half hour, one entry per distinct second, nothing at the reload moment.
TEST(WidgetTimelineTest, NextTaskMovesOnOneSecondAfterEachDueTime)
{
    struct Case {
        const char* name;
        QList<QDateTime> dues;
        QList<QDateTime> moments;
    };
    const QDateTime base = utc(3, 10, 10);
    const QList<Case> cases{
        {"two tasks", {utc(3, 10, 10, 10), utc(3, 10, 10, 20)},
         {base, utc(3, 10, 10, 10, 1), utc(3, 10, 10, 20, 1)}},
        {"same second", {utc(3, 10, 10, 10), utc(3, 10, 10, 10)}, {base, utc(3, 10, 10, 10, 1)}},
        {"at the reload moment", {utc(3, 10, 10, 29, 59)}, {base}},
        {"already due", {utc(3, 10, 9, 59)}, {base}},
    };
    for (const Case& c : cases) {
        QList<WidgetSnapshot::Entry> open;
        for (const QDateTime& due : c.dues)
            open << entry(QString::number(open.size()), due);
        const ZazorTimeline timeline = NextTaskProvider::timeline(
            ZazorEntry{base, WidgetSnapshot(base, QStringLiteral("en"), open, {}, {})});
        QList<QDateTime> moments;
        for (const ZazorEntry& e : timeline.entries)
            moments << e.date;
        EXPECT_EQ(moments, c.moments) << c.name;
        EXPECT_EQ(timeline.reloadAfter, utc(3, 10, 10, 30)) << c.name;
    }
    const ZazorTimeline empty = NextTaskProvider::timeline(ZazorEntry{base, std::nullopt});
    EXPECT_EQ(empty.entries.size(), 1);
}

}  // namespace widget_timeline_test
