/*
 * Pins down, with literal expectations, how TodayRules and TodayBoardLists turn tasks, spaces,
 * timeline rows and activity into the texts, sections and counts of the day's board. Small
 * builders make the input around one fixed day, and the tests pass `noon` or another set moment as
 * the current time, so what counts as today does not move with the real date. Several tests
 * compare two routes to one answer: a kept split against a fresh one, a running tally against a
 * walk of the rows, lists cut from a split against lists cut from the whole order. The fixture
 * sets the interface language before each test, because many expectations are English text.
 */
#include "DozudOru/today/TodayBoardLists.h"
#include "DozudOru/today/TodayRules.h"
#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

namespace today_rules_test {

// Day bounds are taken in the same zone that at() builds its moments in; with another zone, rows
// close to midnight would land on a different day than the tests expect.
const Calendar utc = Calendar::utc();

// A moment counted from 15 January 2026: at(-1, 23, 59) is the last minute of the 14th. The hour
// goes straight into QTime, which has no 24:00, so the end of the day is written as at(1, 0, 0).
QDateTime at(int dayOffset, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 1, 15).addDays(dayOffset), QTime(hour, minute, second), Qt::UTC);
}

const QDateTime noon = at(0, 12, 0);

// A timeline row with no item id, which stands for a calendar event until a test sets itemId. The
// title repeats the key.
TodayTimeline::Entry entry(const QString& key, const QDateTime& due, std::optional<QDateTime> start = std::nullopt)
{
    TodayTimeline::Entry row;
    row.key = key;
    row.title = key;
    row.dueAt = due;
    row.startAt = start;
    return row;
}

// Tasks get the same creation moment, ten days back at 8:00, so a test that orders by creation has
// ties unless it sets createdAt itself. Status and completion are left at their defaults.
Item task(const QString& id, std::optional<QDateTime> due, const QString& space = QStringLiteral("sp1"))
{
    Item item{.id = id, .spaceId = space, .title = id, .dueAt = due};
    item.createdBy = QStringLiteral("me");
    item.createdAt = at(-10, 8, 0);
    return item;
}

Space space(const QString& id, const QString& name, bool favorite = false)
{
    Space s;
    s.id = id;
    s.name = name;
    s.kind = QStringLiteral("shared");
    s.favorite = favorite;
    return s;
}

// Keeps the order of the list, so comparing its result checks the sorting as well as which items
// are there.
QStringList ids(const QList<Item>& items)
{
    QStringList out;
    for (const Item& item : items)
        out.append(item.id);
    return out;
}

class TodayRulesTest : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};


TEST_F(TodayRulesTest, SoonTextAndTimeText)
{
    // Whole minutes are shown, and the minutes are dropped when they come to nothing: 61 * 60
    // seconds is "1 h 1 min", 120 * 60 is just "2 h". A moment 600 seconds past reads "in 0 min",
    // not a negative time.
    const struct {
        int secondsAhead;
        const char* text;
    } soon[] = {{20, "in 0 min"},          {45 * 60, "in 45 min"},       {60 * 60, "in 1 h"},
                {61 * 60, "in 1 h 1 min"}, {89 * 60, "in 1 h 29 min"},   {120 * 60, "in 2 h"},
                {150 * 60, "in 2 h 30 min"}, {-600, "in 0 min"}};
    for (const auto& c : soon)
        EXPECT_EQ(TodayRules::soonText(entry("a", noon.addSecs(c.secondsAhead)), noon), QString::fromUtf8(c.text))
            << c.secondsAhead;

    // The clock of the desktop's locale, whatever the interface language (English here).
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // A second locale with a 24-hour clock shows that the digits follow the locale passed in,
    // while "All day" stays in the interface language under both.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // A row with a start gives a range even when start and due are the same, and one that crosses
    // midnight shows the two times without a date. A due time of 23:59 with no start is read as
    // the whole day, not as a time.
    const struct {
        TodayTimeline::Entry entry;
        const char* us;
        const char* russian;
    } times[] = {
        {entry("a", at(0, 14, 0)), "2:00 PM", "14:00"},
        {entry("a", at(0, 10, 30), at(0, 9, 0)), "9:00 AM–10:30 AM", "09:00–10:30"},
        {entry("a", at(0, 9, 0), at(0, 9, 0)), "9:00 AM–9:00 AM", "09:00–09:00"},
        {entry("a", at(1, 1, 0), at(0, 22, 0)), "10:00 PM–1:00 AM", "22:00–01:00"},
        {entry("a", at(0, 23, 59)), "All day", "All day"},
    };
    for (const auto& c : times) {
        EXPECT_EQ(TodayRules::timeText(c.entry, utc, us), QString::fromUtf8(c.us));
        EXPECT_EQ(TodayRules::timeText(c.entry, utc, russian), QString::fromUtf8(c.russian));
    }
}

TEST_F(TodayRulesTest, RowSubtitleHueAndDestination)
{
    // Only "home" is a listed space, which is what sets `known` apart from the rows below that
    // name "elsewhere".
    const QList<Space> spaces{space("home", "Home")};
    TodayTimeline::Entry outside = entry("e", noon);
    outside.calendarName = QStringLiteral("Work");
    TodayTimeline::Entry known = entry("k", noon);
    known.itemId = QStringLiteral("i1");
    known.spaceId = QStringLiteral("home");
    // `held` and `foreign` share a space that is not listed and differ only in item id; whether
    // the task itself is among the user's items decides where each leads.
    TodayTimeline::Entry held = known;
    held.itemId = QStringLiteral("i2");
    held.spaceId = QStringLiteral("elsewhere");
    TodayTimeline::Entry foreign = held;
    foreign.itemId = QStringLiteral("i3");
    TodayTimeline::Entry spaceless = entry("n", noon);
    spaceless.itemId = QStringLiteral("i4");

    EXPECT_EQ(TodayRules::rowSubtitle(outside, spaces), QStringLiteral("Work"));
    EXPECT_EQ(TodayRules::rowSubtitle(known, spaces), QStringLiteral("Home"));
    // A space that is not in the list gives no subtitle, so its raw id never reaches the screen
    // here.
    EXPECT_EQ(TodayRules::rowSubtitle(held, spaces), QString());
    EXPECT_EQ(TodayRules::rowDetail(known, spaces, utc), TodayRules::timeText(known, utc) + QStringLiteral(u" \u00B7 Home"));
    EXPECT_EQ(TodayRules::rowHue(outside), 210);
    EXPECT_EQ(TodayRules::rowHue(known), TodayTimeline::spaceHue(QStringLiteral("home")));

    TodayTimeline::Line line;
    line.next = {known, held, foreign};
    // The result is the overlap of the two inputs: i9 is a task but not on the line, i1 and i3 are
    // on the line but not among the tasks, so only i2 is left.
    const QSet<QString> holds = TodayRules::lineItemIds({task(QStringLiteral("i2"), std::nullopt), task(QStringLiteral("i9"), std::nullopt)}, line);
    EXPECT_EQ(holds, QSet<QString>{QStringLiteral("i2")});
    EXPECT_EQ(TodayRules::destination(outside, spaces, holds), std::nullopt);
    // i1 is not in `holds`, yet it opens as an item because its space is listed. Either condition
    // is enough: `held` passes by `holds` alone.
    EXPECT_EQ(TodayRules::destination(known, spaces, holds), Route::item(QStringLiteral("i1")));
    EXPECT_EQ(TodayRules::destination(held, spaces, holds), Route::item(QStringLiteral("i2")));
    // With neither a listed space nor a held task, the row opens as an event, and the route
    // carries the due moment along with the id.
    EXPECT_EQ(TodayRules::destination(foreign, spaces, holds), Route::event(QStringLiteral("i3"), noon));
    EXPECT_EQ(TodayRules::destination(spaceless, spaces, holds), Route::event(QStringLiteral("i4"), noon));
}

TEST_F(TodayRulesTest, UnscheduledNewestFirstWithinTheFilter)
{
    // Four of the undated tasks are open; `older`, `sameMomentGreaterId` and `otherIsland` share
    // one creation moment, so their order can come only from the ids.
    Item older = task(QStringLiteral("a"), std::nullopt);
    Item newer = task(QStringLiteral("b"), std::nullopt);
    newer.createdAt = at(-1, 8, 0);
    Item sameMomentGreaterId = task(QStringLiteral("c"), std::nullopt);
    Item otherIsland = task(QStringLiteral("d"), std::nullopt, QStringLiteral("sp2"));
    Item dated = task(QStringLiteral("e"), noon);
    Item done = task(QStringLiteral("f"), std::nullopt);
    done.status = ItemStatus::done;
    const QList<Item> items{older, newer, sameMomentGreaterId, otherIsland, dated, done};

    // The newest, b, comes first; the tie between a, c and d is settled by the greater id, giving
    // d, c, a. The dated task e and the finished f are left out.
    EXPECT_EQ(ids(TodayRules::unscheduledItems(items, std::nullopt, QStringLiteral("me"))),
              (QStringList{"b", "d", "c", "a"}));
    EXPECT_EQ(ids(TodayRules::unscheduledItems(items, QStringLiteral("sp2"), QStringLiteral("me"))),
              QStringList{"d"});
}

// The today section leaves out what the timeline's now and next show; the
// overdue and later sections keep theirs; favourites come first.
TEST_F(TodayRulesTest, DueSectionsAgainstTheTimeline)
{
    // The sections are told apart by due day: yesterday, today, three days ahead. `far`, nine days
    // ahead, is past the reach of the later section and is expected in none of the three.
    const Item overdue = task(QStringLiteral("overdue"), at(-1, 9, 0));
    const Item shown = task(QStringLiteral("shown"), at(0, 15, 0));
    const Item plain = task(QStringLiteral("plain"), at(0, 16, 0), QStringLiteral("fav"));
    const Item later = task(QStringLiteral("later"), at(3, 9, 0));
    const Item far = task(QStringLiteral("far"), at(9, 9, 0));
    const QList<Item> ordered{overdue, shown, plain, later, far};
    TodayTimeline::Line line;
    for (const QString& id : {QStringLiteral("overdue"), QStringLiteral("shown"), QStringLiteral("later")}) {
        // Rows are matched to tasks by itemId, not by time: all three rows say 15:00 today, while
        // the overdue and later tasks are due on other days and still land in their own sections.
        TodayTimeline::Entry row = entry(id, at(0, 15, 0));
        row.itemId = id;
        line.next.append(row);
    }
    const QList<Space> spaces{space("fav", "Fav", true)};
    auto section = [&](DueGroup group) {
        return ids(TodayRules::dueSection(ordered, group, std::nullopt, line, spaces, noon, utc));
    };
    EXPECT_EQ(section(DueGroup::overdue), QStringList{"overdue"});
    EXPECT_EQ(section(DueGroup::today), QStringList{"plain"});
    EXPECT_EQ(section(DueGroup::later), QStringList{"later"});
}

// A split holds up to the moment its first today row falls due and turns
// overdue, or to the end of the day; at every moment it holds for, it is
// what a fresh split would give.
TEST_F(TodayRulesTest, DueSplitHoldsUntilItsFirstTodayRowTurnsOverdue)
{
    const QList<Item> items{task(QStringLiteral("overdue"), at(-1, 9, 0)), task(QStringLiteral("soon"), at(0, 12, 30)),
                            task(QStringLiteral("evening"), at(0, 19, 0)), task(QStringLiteral("later"), at(2, 9, 0))};
    const ItemOrder::Order ordered = ItemOrder::pointers(items);
    // The two empty sets are the tasks on the timeline and the favourite spaces, so nothing but
    // the due moments and `now` shapes these splits.
    const auto split = [&](const QDateTime& now) { return TodayRules::dueSplit(ordered, std::nullopt, {}, {}, now, utc); };
    // Reduces a split to ids per group, so that two splits made at different moments can be
    // compared by content without their holdsUntil.
    const auto groups = [](const TodayRules::DueSplit& s) {
        return QList<QStringList>{ids(ItemOrder::copies(s.overdue)), ids(ItemOrder::copies(s.today)),
                                  ids(ItemOrder::copies(s.later))};
    };
    const TodayRules::DueSplit first = split(noon);
    // "soon", due at 12:30, is the first row of today to fall due after noon, so it sets the
    // limit, not "evening" at 19:00.
    EXPECT_EQ(first.holdsUntil, at(0, 12, 30));
    // The limit itself is included: a task due at 12:30 still counts as today at exactly 12:30 and
    // turns overdue only after it.
    for (const QDateTime& moment : {noon, at(0, 12, 29, 59), at(0, 12, 30)}) {
        EXPECT_TRUE(first.holdsAt(moment));
        EXPECT_EQ(groups(first), groups(split(moment)));
    }
    EXPECT_FALSE(first.holdsAt(at(0, 12, 30).addMSecs(1)));
    // A split does not hold for moments before the one it was made for either, so a clock set back
    // calls for a new one.
    EXPECT_FALSE(first.holdsAt(noon.addMSecs(-1)));
    // One millisecond past the limit a fresh split moves "soon" to overdue. This shows that the
    // limit is not set too early.
    EXPECT_NE(groups(first), groups(split(at(0, 12, 30).addMSecs(1))));

    // With no row left to fall due today, the split holds to the day's last moment.
    const TodayRules::DueSplit evening = split(at(0, 20, 0));
    // That is 23:59:59.999, since the limit is inclusive and midnight already belongs to the next
    // day.
    EXPECT_EQ(evening.holdsUntil, at(1, 0, 0).addMSecs(-1));
    EXPECT_EQ(groups(evening), (QList<QStringList>{{"overdue", "soon", "evening"}, {}, {"later"}}));
}

TEST_F(TodayRulesTest, PeopleAndActivityTexts)
{
    // The mode gives an emoji and a word, the mood adds its emoji at the end, and an absent part
    // leaves no stray space. Mood::none and no mood at all come out the same.
    const struct {
        PresenceMode mode;
        std::optional<Mood> mood;
        const char16_t* line;
    } statuses[] = {{PresenceMode::work, Mood::good, u"\U0001F4BB Work \U0001F60A"},
                    {PresenceMode::none, Mood::tired, u"\U0001F62E\u200D\U0001F4A8"},
                    {PresenceMode::none, std::nullopt, u""},
                    {PresenceMode::gym, Mood::none, u"\U0001F3CB\uFE0F Gym"}};
    for (const auto& c : statuses) {
        MemberPresence person;
        person.mode = c.mode;
        person.mood = c.mood;
        EXPECT_EQ(TodayRules::statusLine(person), QString::fromUtf16(c.line));
    }
    // The user's own status is worded apart from statusLine: no mode reads "Nothing" where the
    // line for a person is blank, and work reads "Working" instead of "Work".
    EXPECT_EQ(TodayRules::ownStatus(PresenceMode::none), QStringLiteral("Nothing"));
    EXPECT_EQ(TodayRules::ownStatus(PresenceMode::work), QStringLiteral(u"\U0001F4BB Working"));

    // One member has only an alias and the other only a name, so each source of a displayed name
    // is checked by itself.
    FamilyCircle circle;
    FamilyCircleMember mum;
    mum.userId = QStringLiteral("u2");
    mum.alias = QStringLiteral("Mum");
    FamilyCircleMember ann;
    ann.userId = QStringLiteral("u3");
    ann.name = QStringLiteral("Ann");
    circle.members = {mum, ann};
    const QList<FamilyCircle> circles{circle};
    const std::optional<QString> me = QStringLiteral("me");
    EXPECT_EQ(TodayRules::personName(std::nullopt, me, circles), QStringLiteral(u"\u2014"));
    // "me" is in no circle, so "You" must come from comparing with the user's own id before any
    // lookup among the members.
    EXPECT_EQ(TodayRules::personName(QStringLiteral("me"), me, circles), QStringLiteral("You"));
    EXPECT_EQ(TodayRules::personName(QStringLiteral("u2"), me, circles), QStringLiteral("Mum"));
    EXPECT_EQ(TodayRules::personName(QStringLiteral("u3"), me, circles), QStringLiteral("Ann"));
    // An id found in no circle gets the same dash as a missing one.
    EXPECT_EQ(TodayRules::personName(QStringLiteral("u9"), me, circles), QStringLiteral(u"\u2014"));

    // The group's space, "gone", is not in the empty list passed to activityDetail, so the detail
    // is the time alone.
    ActivityFeed::Group group{ActivityEntry{.key = "k", .kind = "done", .itemId = "i", .title = "Water", .spaceId = "gone", .by = QStringLiteral("me"), .at = at(0, 9, 5)}, 3};
    EXPECT_EQ(TodayRules::activityTitle(group, me, circles), QStringLiteral(u"You \u2014 Water \u00D73"));
    EXPECT_EQ(TodayRules::activityDetail(group, {}, utc), QStringLiteral("9:05 AM"));

    QList<ActivityFeed::Group> groups(6, group);
    // Six groups are one more than the collapsed list shows: five stay while it is collapsed, all
    // six once it is expanded, and a list of exactly five is not cut.
    EXPECT_EQ(TodayRules::shownActivity(groups.first(5), false).size(), 5);
    EXPECT_EQ(TodayRules::shownActivity(groups, false).size(), 5);
    EXPECT_EQ(TodayRules::shownActivity(groups, true).size(), 6);
}

// The activity is grouped before an island is picked: a completion on
// another island between two of the same task keeps them two rows.
TEST_F(TodayRulesTest, ActivityIsGroupedThenFiltered)
{
    // Person, kind and time are the same for all entries, so only the item and its place in the
    // sequence can decide the grouping. The lambda hides the entry() builder above.
    const auto entry = [](const char* key, const char* item, const char* space) {
        return ActivityEntry{.key = key, .kind = "done", .itemId = item, .title = item, .spaceId = space,
                             .by = QStringLiteral("me"), .at = at(0, 9, 0)};
    };
    const QList<ActivityEntry> activity{entry("1", "x", "a"), entry("2", "y", "b"), entry("3", "x", "a"),
                                        entry("4", "z", "a"), entry("5", "z", "a")};
    // Writes each group as item id and count, so "z2" is one row for two completions of z.
    const auto rows = [&](const std::optional<QString>& filter) {
        QStringList shown;
        for (const ActivityFeed::Group& group : TodayRules::activityGroups(activity, filter))
            shown.append(group.entry.itemId + QString::number(group.count));
        return shown;
    };
    EXPECT_EQ(rows(std::nullopt), (QStringList{"x1", "y1", "x1", "z2"}));
    // Filtering first would put entries 1 and 3 side by side and give x2, z2. Grouping first keeps
    // y between them, so x stays two rows.
    EXPECT_EQ(rows(QStringLiteral("a")), (QStringList{"x1", "x1", "z2"}));
    EXPECT_EQ(rows(QStringLiteral("b")), QStringList{"y1"});
    EXPECT_TRUE(rows(QStringLiteral("c")).isEmpty());
}

TEST_F(TodayRulesTest, DoneTodayAndTimelineKey)
{
    // Completions are told by completedAt alone here, as the status stays as task() left it. 23:59
    // yesterday is one minute outside the day.
    Item yesterday = task(QStringLiteral("a"), std::nullopt, QStringLiteral("old"));
    yesterday.completedAt = at(-1, 23, 59);
    Item minuteAgo = task(QStringLiteral("b"), std::nullopt, QStringLiteral("new"));
    minuteAgo.completedAt = noon.addSecs(-60);
    Item hourAgo = task(QStringLiteral("c"), std::nullopt, QStringLiteral("new"));
    hourAgo.completedAt = noon.addSecs(-3600);
    const TodayRules::DoneToday done = TodayRules::doneToday({yesterday, minuteAgo, hourAgo}, noon, utc);
    // Both of today's completions are on one island, so the set has one entry while the count is
    // 2; "old" has only yesterday's and is missing.
    EXPECT_EQ(done.spaces, QSet<QString>{"new"});
    EXPECT_EQ(done.count, 2);
    // The fingerprint tells the set of ids, whatever the order or where it was read.
    EXPECT_EQ(TodayRules::doneToday({hourAgo, yesterday, minuteAgo}, noon, utc), done);
    // Built straight from space and item ids, without any rows, the value must still equal the one
    // read from the items.
    EXPECT_EQ(TodayRules::DoneToday::of({QStringLiteral("new")}, {QStringLiteral("b"), QStringLiteral("c")}), done);
    Item otherHourAgo = hourAgo;
    otherHourAgo.id = QStringLiteral("d");
    // The count and the space are the same as in `done`; only an id differs. Comparing counts
    // would miss that one task was swapped for another.
    EXPECT_FALSE(TodayRules::doneToday({minuteAgo, otherHourAgo}, noon, utc).sameItems(done));
    EXPECT_FALSE(TodayRules::doneToday({minuteAgo}, noon, utc).sameItems(done));
    // Spaces in any order and however many: each counted once, whether an
    // item's text is shared with another's or a copy of its own.
    QList<Item> spread;
    QSet<QString> spreadSpaces;
    // Completions run from 11:59:00 back to 11:57:01, all within the day. The space number repeats
    // every 40 tasks, so the same id comes up in text built anew each time.
    for (int i = 0; i < 120; ++i) {
        Item item = task(QStringLiteral("s%1").arg(i), std::nullopt, QStringLiteral("space-%1").arg(i % 40));
        item.completedAt = noon.addSecs(-60 - i);
        // Every third task takes its space from the one before it, which shares that QString's
        // data instead of holding an equal copy: task 3 gets "space-2". The first task has no
        // predecessor, hence the check for an empty list.
        if (i % 3 == 0 && !spread.isEmpty())
            item.spaceId = spread.last().spaceId;
        // Taken after the reassignment above, so the expected set holds the spaces the tasks
        // really ended up with.
        spreadSpaces.insert(item.spaceId);
        spread.append(item);
    }
    const TodayRules::DoneToday many = TodayRules::doneToday(spread, noon, utc);
    EXPECT_EQ(many.spaces, spreadSpaces);
    EXPECT_EQ(many.count, 120);
    EXPECT_EQ(TodayRules::timelineKey(12, true), QStringLiteral("12|true"));
    EXPECT_EQ(TodayRules::timelineKey(0, false), QStringLiteral("0|false"));
}

// The tally kept from the changes says what a walk of the rows as they end
// up says, whatever the changes: a check, its undoing, a move to another
// island, a deletion, a completion on another day, a change taken twice or
// one the rows had taken already.
TEST_F(TodayRulesTest, DoneTallyFollowsTheChangesAsAWalkOfTheRowsWould)
{
    // Sets space, completion and status together, so no row is done without a completion moment or
    // open with one. Passing no moment makes the undone version.
    const auto done = [](Item item, const QString& space, std::optional<QDateTime> when) {
        item.spaceId = space;
        item.completedAt = when;
        item.status = when ? ItemStatus::done : ItemStatus::open;
        return item;
    };
    // Describes a change by the item's id and its facts afterwards, with the completion in
    // milliseconds since the epoch. A deletion has no facts afterwards, so the tally must drop the
    // item by id alone.
    const auto change = [](const Item& item, bool gone = false) {
        ItemFacts after;
        after.spaceId = item.spaceId;
        if (item.completedAt)
            after.completedAt = item.completedAt->toMSecsSinceEpoch();
        return ItemChange{item.id, std::nullopt, gone ? std::nullopt : std::optional(after)};
    };
    // The starting day: a is done on sp1 and b on sp2, while c is open on sp1. Since a and c share
    // an island, undoing c must not remove sp1 as long as a is done there.
    const Item a = done(task("a", std::nullopt), "sp1", noon.addSecs(-60));
    const Item b = done(task("b", std::nullopt), "sp2", noon.addSecs(-120));
    const Item c = task("c", noon.addSecs(3600));
    const QList<Item> rows{a, b, c};
    const Item cDone = done(c, "sp1", noon);
    const Item aUndone = done(a, "sp1", std::nullopt);
    const Item bMoved = done(b, "sp3", *b.completedAt);
    const Item cYesterday = done(c, "sp1", at(-1, 10, 0));
    // Exactly the tally's end bound. Midnight is the first moment of tomorrow, so the tally must
    // leave it out just as the walk by calendar day does.
    const Item cTomorrow = done(c, "sp1", at(1, 0, 0));
    const struct {
        const char* name;
        QList<std::pair<Item, bool>> changes;
    } cases[] = {
        {"nothing", {}},
        {"a check", {{cDone, false}}},
        {"a check taken twice", {{cDone, false}, {cDone, false}}},
        {"a change the rows took already", {{a, false}}},
        {"undone", {{aUndone, false}}},
        {"checked and undone", {{cDone, false}, {done(c, "sp1", std::nullopt), false}}},
        {"moved to another island", {{bMoved, false}}},
        {"the last of an island undone", {{done(b, "sp2", std::nullopt), false}}},
        {"deleted", {{b, true}}},
        {"completed yesterday", {{cYesterday, false}}},
        {"completed at the start of tomorrow", {{cTomorrow, false}}},
    };
    for (const auto& [name, changes] : cases) {
        // The tally gets its day as two bounds, start and end, where the walk gets `noon` and a
        // calendar; the comparison below also checks that these two ways to name the day agree.
        TodayRules::DoneTally tally(at(0, 0, 0), at(1, 0, 0));
        tally.take(rows);
        // Plays the same changes on a plain list. Removing the row before appending it keeps one
        // row per id, so a change taken twice leaves c in the list once.
        QList<Item> after = rows;
        for (const auto& [item, gone] : changes) {
            tally.take(change(item, gone));
            after.removeIf([&](const Item& row) { return row.id == item.id; });
            if (!gone)
                after.append(item);
        }
        // For "a check" both sides hold a, b and c on sp1 and sp2. For "the last of an island
        // undone" sp2 must leave the set along with b.
        EXPECT_EQ(tally.done(), TodayRules::doneToday(after, noon, utc)) << name;
    }
}

TEST_F(TodayRulesTest, BoardLists)
{
    const Item inThree = task(QStringLiteral("three"), at(3, 9, 0));
    const Item inTen = task(QStringLiteral("ten"), at(10, 9, 0));
    Item done = task(QStringLiteral("done"), at(0, 15, 0));
    done.status = ItemStatus::done;
    TodayBoardLists::Inputs in;
    in.items = {inThree, inTen, done};
    // Reads `in` by reference at each call, so the edits between the checks below take effect and
    // build on one another.
    const auto make = [&] { return TodayBoardLists::make(in, QStringLiteral("me"), noon, utc); };

    TodayBoardLists lists = make();
    EXPECT_EQ(ids(lists.later), QStringList{"three"});
    EXPECT_EQ(ids(lists.upcoming), QStringList{"ten"});
    EXPECT_TRUE(lists.dueNow.isEmpty());
    // Tasks on other days do not count against an empty day: the one in three days and the one in
    // ten are listed, and the day still shows as empty.
    EXPECT_TRUE(lists.showsEmpty);
    // A day not read yet is not an empty one.
    in.dayIn = false;
    EXPECT_FALSE(make().showsEmpty);
    in.dayIn = true;

    // A completion today, on any island while no filter is set, is enough to end the empty day.
    in.completedTodaySpaces = {QStringLiteral("other")};
    EXPECT_TRUE(make().doneToday);
    EXPECT_FALSE(make().showsEmpty);

    // Under the filter the completion on "other" no longer counts as done today, yet the board
    // does not go back to showing the empty day.
    in.islandFilter = QStringLiteral("sp1");
    EXPECT_FALSE(make().doneToday);
    EXPECT_FALSE(make().showsEmpty);
    // An activity entry from this morning on the picked island also counts as done today, though
    // completedTodaySpaces still names only "other".
    in.activity = {ActivityEntry{.key = "k", .kind = "done", .itemId = "i", .title = "t", .spaceId = "sp1", .by = std::nullopt, .at = at(0, 8, 0)}};
    EXPECT_TRUE(make().doneToday);

    // The timeline's rows within the filter: counted all, copied a page.
    const auto row = [](const char* key, const char* spaceId) {
        TodayTimeline::Entry entry{};
        entry.key = key;
        entry.spaceId = QString::fromLatin1(spaceId);
        return entry;
    };
    // Rows in `now` come before those in `next`. With sp1 picked, b drops out and leaves a, c, d:
    // a count of 3, of which the first two are a and c.
    in.line.now = {row("a", "sp1"), row("b", "sp2")};
    in.line.next = {row("c", "sp1"), row("d", "sp1")};
    const auto keys = [](const QList<TodayTimeline::Entry>& entries) {
        QStringList out;
        for (const TodayTimeline::Entry& entry : entries)
            out.append(entry.key);
        return out;
    };
    lists = make();
    EXPECT_EQ(lists.timelineCount, 3);
    EXPECT_EQ(keys(lists.timelineFirst(2)), (QStringList{"a", "c"}));
    in.islandFilter.reset();
    lists = make();
    EXPECT_EQ(lists.timelineCount, 4);
    EXPECT_EQ(keys(lists.timelineFirst(3)), (QStringList{"a", "b", "c"}));
    // Asking for more rows than there are gives what there is, here four of ten.
    EXPECT_EQ(keys(lists.timelineFirst(10)), (QStringList{"a", "b", "c", "d"}));
}

// The board's lists made from the Today list's split are those a walk of the
// whole list makes: open items only, the timeline's rows left out of the day
// list, favourite islands first, the first rows cut and counted.
TEST_F(TodayRulesTest, BoardListsFromTheSplitAreThoseOfTheList)
{
    const auto withStatus = [](Item item, ItemStatus status) {
        item.status = status;
        return item;
    };
    // Each dated group has a plain, a favourite and a finished task, and overdue and today also
    // have one that is on the timeline. "beyond" and "undated" should be in neither list.
    const QList<Item> items{
        task(QStringLiteral("overdue"), at(-1, 9, 0)),
        task(QStringLiteral("overdueFav"), at(-2, 9, 0), QStringLiteral("fav")),
        withStatus(task(QStringLiteral("overdueDone"), at(-1, 10, 0)), ItemStatus::done),
        task(QStringLiteral("overdueOnLine"), at(-1, 11, 0)),
        task(QStringLiteral("today"), at(0, 15, 0)),
        task(QStringLiteral("todayFav"), at(0, 16, 0), QStringLiteral("fav")),
        task(QStringLiteral("todayOnLine"), at(0, 17, 0)),
        withStatus(task(QStringLiteral("todayDone"), at(0, 18, 0)), ItemStatus::done),
        task(QStringLiteral("later"), at(2, 9, 0)),
        task(QStringLiteral("laterFav"), at(3, 9, 0), QStringLiteral("fav")),
        withStatus(task(QStringLiteral("laterDone"), at(2, 10, 0)), ItemStatus::done),
        task(QStringLiteral("beyond"), at(30, 9, 0)),
        task(QStringLiteral("undated"), std::nullopt),
    };
    // in.items stays unset on purpose of the calls below: they take their tasks from the order or
    // the split passed as first argument.
    TodayBoardLists::Inputs in;
    in.spaces = {space(QStringLiteral("sp1"), QStringLiteral("One")), space(QStringLiteral("fav"), QStringLiteral("Fav"), true)};
    const auto onLine = [](const char* key, const QString& itemId, const QDateTime& dueAt) {
        TodayTimeline::Entry entry{};
        entry.key = key;
        entry.itemId = itemId;
        entry.dueAt = dueAt;
        return entry;
    };
    in.line.now = {onLine("a", QStringLiteral("overdueOnLine"), noon)};
    in.line.next = {onLine("b", QStringLiteral("todayOnLine"), at(0, 17, 0))};
    const ItemOrder::Order ordered = ItemOrder::pointers(items);
    for (const std::optional<QString>& filter : {std::optional<QString>(), std::optional<QString>(QStringLiteral("sp1"))}) {
        in.islandFilter = filter;
        // The split has to be made with the filter, timeline rows and favourites that `in`
        // carries; otherwise the two sides would describe different boards.
        const TodayRules::DueSplit split = TodayRules::dueSplit(
            ordered, filter, TodayRules::timelineItemIds(in.line), TodayRules::favoriteSpaceIds(in.spaces), noon, utc);
        // One row forces a cut, while ten is more than any list here holds, so both the cut and
        // the uncut lists are compared.
        for (const qsizetype rows : {qsizetype(1), qsizetype(10)}) {
            const TodayBoardLists whole = TodayBoardLists::make(ordered, in, rows, noon, utc);
            const TodayBoardLists fromSplit = TodayBoardLists::make(split, in, rows, noon, utc);
            // From here to the end of the loop body this label hides the at() builder.
            const QString at = filter.value_or(QStringLiteral("all")) + QStringLiteral("/") + QString::number(rows);
            EXPECT_EQ(ids(fromSplit.dueNow), ids(whole.dueNow)) << at.toStdString();
            EXPECT_EQ(ids(fromSplit.later), ids(whole.later)) << at.toStdString();
            // The counts are compared apart from the rows because a list cut to one row says
            // nothing about how many there were.
            EXPECT_EQ(fromSplit.dueNowCount, whole.dueNowCount) << at.toStdString();
            EXPECT_EQ(fromSplit.laterCount, whole.laterCount) << at.toStdString();
            EXPECT_EQ(fromSplit.timelineCount, whole.timelineCount) << at.toStdString();
            EXPECT_EQ(fromSplit.timelineFirst(rows), whole.timelineFirst(rows)) << at.toStdString();
        }
    }
    in.islandFilter.reset();
    const TodayRules::DueSplit split = TodayRules::dueSplit(
        ordered, std::nullopt, TodayRules::timelineItemIds(in.line), TodayRules::favoriteSpaceIds(in.spaces), noon, utc);
    // The loop only shows that the two routes agree; this fixes the answer itself. Favourites lead
    // across overdue and today together, so todayFav stands before overdue, and unlike the overdue
    // group of dueSection, dueNow also omits an overdue task that is on the timeline.
    EXPECT_EQ(ids(TodayBoardLists::make(split, in, 10, noon, utc).dueNow),
              (QStringList{"overdueFav", "todayFav", "overdue", "today"}));
}

}  // namespace today_rules_test
