/*
 * Lays out days of entries, outside events and drafts and checks which cards come out, where and
 * in what order. Grid holds the input and builds a fresh geometry from its own days on each call,
 * so a test can change one field and lay out again. With columns 100 wide a card starts 2 points
 * inside its column and is 96 wide, so after the 48-point ruler x is 50 in the first column and
 * 150 in the second; an hour is 48 points high.
 */
#include "DozudOru/calendar/grids/WeekGridLayout.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace week_grid_layout_test {

using Card = WeekGridLayout::Card;
using Kind = WeekGridLayout::Card::Kind;

const QTimeZone zone("Europe/Berlin");

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), zone).toUTC();
}

// The second member is the interval the card is drawn at, separate from the entry's own times.
// Both are the same here; a test can replace it to stand for a pending move.
WeekGridLayout::Local local(const QString& key, const QDateTime& start, const QDateTime& end)
{
    CalendarEntry entry;
    entry.key = key;
    entry.itemId = key;
    entry.startAt = start;
    entry.dueAt = end;
    return {entry, {start, end}};
}

struct Grid {
    Grid(QList<WeekGridLayout::Day> days, double width = 100) : days(std::move(days)), width(width) {}

    QList<WeekGridLayout::Day> days;
    double width = 100;
    bool canOpenDay = true;
    std::optional<CalendarInterval> draft;

    QList<Card> cards() const
    {
        QList<QDateTime> dates;
        for (const auto& d : days)
            dates << d.day;
        // The geometry takes its columns from the same days as the input, so both agree on their
        // number and order.
        const WeekGridGeometry geometry(Calendar(zone), dates);
        return WeekGridLayout::cards(geometry, {days, width, canOpenDay, draft, std::nullopt});
    }
};

// The pointer leads into the list passed in, which must outlive it. It is null when the key has no
// card of its own, also when a crowd badge holds that key.
const Card* find(const QList<Card>& cards, const QString& key)
{
    for (const Card& card : cards)
        if (card.key == key && card.kind != Kind::crowd)
            return &card;
    return nullptr;
}

TEST(WeekGridLayout, TouchingCardsShareTheFullWidth)
{
    // One card ends at the instant the other starts. The end is not part of the interval, so they
    // do not overlap and neither is narrowed.
    Grid grid{{{at(1, 0), {local("a", at(1, 10), at(1, 11)), local("b", at(1, 11), at(1, 12))}, {}}}};
    const auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(find(cards, "a")->rect, QRectF(50, 480, 96, 48));
    EXPECT_EQ(find(cards, "b")->rect, QRectF(50, 528, 96, 48));
}

TEST(WeekGridLayout, OverlappingCardsFanOutAndShortOnesStayReadable)
{
    // A 10-minute card is drawn 22 points high and laid out as lasting 27½
    // minutes, so one at 10:20 overlaps it: each is two thirds wide, the
    // later one a third to the right and drawn above.
    Grid grid{{{at(1, 0), {local("b", at(1, 10, 20), at(1, 11)), local("a", at(1, 10), at(1, 10, 10))}, {}}}};
    // The later card is given first but comes out last. Its top is 480 + 20 / 60 * 48 = 496. The
    // short card keeps its real end of 10:10 although it is drawn longer.
    const auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(find(cards, "a")->rect, QRectF(50, 480, 64, 22));
    EXPECT_EQ(find(cards, "b")->rect, QRectF(50 + 32, 496, 64, 32));
    EXPECT_EQ(cards.last().key, QStringLiteral("b"));
    EXPECT_EQ(find(cards, "a")->start, at(1, 10));
    EXPECT_EQ(find(cards, "a")->end, at(1, 10, 10));
}

TEST(WeekGridLayout, AFreedLaneIsTakenAgainInTheCascade)
{
    Grid grid{{{at(1, 0),
                {local("a", at(1, 9), at(1, 10)), local("b", at(1, 9), at(1, 9, 30)),
                 local("c", at(1, 9, 30), at(1, 10))},
                {}}},
              200};
    const auto cards = grid.cards();
    // The third card starts as the second ends and reuses its lane, so the cluster has two lanes
    // and each card is two thirds of 196 wide. A third lane would shrink them to 0.48 of it.
    // QRectF compares approximately, so thirds can be tested for equality.
    const double step = 196.0 / 3;
    EXPECT_EQ(find(cards, "a")->rect, QRectF(50, 432, 196 - step, 48));
    EXPECT_EQ(find(cards, "b")->rect, QRectF(50 + step, 432, 196 - step, 24));
    EXPECT_EQ(find(cards, "c")->rect, QRectF(50 + step, 456, 196 - step, 24));
}

TEST(WeekGridLayout, CrowdedClustersCollapseIntoABadgeOnlyWhereADayCanOpen)
{
    const QList<WeekGridLayout::Local> three{local("a", at(1, 9), at(1, 11)), local("b", at(1, 9), at(1, 11)),
                                             local("c", at(1, 10), at(1, 12))};
    // 140 wide: the top card would keep 65.28 points, under 68.
    Grid grid{{{at(1, 0), three, {}}, {at(2, 0), {}, {}}}, 140};
    auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first().kind, Kind::crowd);
    EXPECT_EQ(cards.first().lanes, 3);
    EXPECT_EQ(cards.first().keys, (QStringList{"local:a", "local:b", "local:c"}));
    // The badge covers the whole cluster, from the first start at 09:00 to the last end at 12:00,
    // at full card width.
    EXPECT_EQ(cards.first().rect, QRectF(50, 9 * 48, 136, 3 * 48));

    grid.width = 150;
    cards = grid.cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_NEAR(find(cards, "c")->rect.left(), 50 + 2 * 37.96, 1e-9);
    EXPECT_NEAR(find(cards, "c")->rect.width(), 70.08, 1e-9);
    grid.width = 140;
    grid.canOpenDay = false;
    EXPECT_EQ(grid.cards().size(), 3);
    grid.canOpenDay = true;
    // The draft is on the other day and still stops the collapse on the first: three cards and the
    // draft make four.
    grid.draft = CalendarInterval(at(2, 8), at(2, 9));
    EXPECT_EQ(grid.cards().size(), 4);
    // A one-day grid always fans out.
    grid.draft.reset();
    grid.days.removeLast();
    EXPECT_EQ(grid.cards().size(), 3);
}

TEST(WeekGridLayout, CardsAcrossMidnightAreCutAtEachDay)
{
    const auto late = local("late", at(1, 23), at(2, 1));
    // The entry is listed under both days, and each day draws only its own part of it.
    Grid grid{{{at(1, 0), {late}, {}}, {at(2, 0), {late}, {}}}};
    const auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0).rect, QRectF(50, 23 * 48, 96, 48));
    EXPECT_EQ(cards.at(1).rect, QRectF(150, 0, 96, 48));
}

TEST(WeekGridLayout, APendingMoveDrawsTheCardInItsNewColumn)
{
    auto moved = local("m", at(1, 10), at(1, 11));
    // The entry stays listed under 1 June; its column comes from the shown interval, so it is
    // drawn once, on 2 June.
    moved.shown = CalendarInterval(at(2, 14), at(2, 15));
    Grid grid{{{at(1, 0), {moved}, {}}, {at(2, 0), {}, {}}}};
    const auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first().column, 1);
    EXPECT_EQ(cards.first().day, at(2, 0));
    EXPECT_EQ(cards.first().rect, QRectF(150, 14 * 48, 96, 48));
}

TEST(WeekGridLayout, OutsideEventsWithoutEndLastAnHourAndWithoutStartAreLeftOut)
{
    Components::Schemas::ExternalEvent open;
    open.key = "x";
    open.title = "Open";
    open.start = at(1, 8);
    Components::Schemas::ExternalEvent dateless;
    dateless.key = "y";
    dateless.title = "No start";
    Grid grid{{{at(1, 0), {}, {open, dateless}}}};
    const auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first().kind, Kind::external);
    EXPECT_EQ(cards.first().rect, QRectF(50, 8 * 48, 96, 48));
}

TEST(WeekGridLayout, ADraftShowsInEveryColumnItTouches)
{
    Grid grid{{{at(1, 0), {}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}}};
    grid.draft = CalendarInterval(at(1, 23), at(2, 1));
    const auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0).rect, QRectF(50, 23 * 48, 96, 48));
    EXPECT_EQ(cards.at(1).rect, QRectF(150, 0, 96, 48));
    // Five minutes are 4 points, raised to the least height of 22.
    grid.draft = CalendarInterval(at(3, 10), at(3, 10, 5));
    EXPECT_EQ(grid.cards().first().rect.height(), 22);
}

} // namespace week_grid_layout_test
