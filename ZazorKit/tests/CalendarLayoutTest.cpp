/*
 * Checks how overlapping calendar cards are split into lanes and clusters, and how an interval
 * changes when an edge or the whole of it is dragged. Layout cases start as short text or as a
 * picture of a day column, become entries, go through calendarColumns or calendarGroups, and come
 * back as text, so a failure prints two layouts that can be compared by eye. All clock times fall
 * on one fixed UTC day, so no case meets a clock change.
 */
#include "ZazorKit/calendar/CalendarInterval.h"
#include "ZazorKit/calendar/CalendarLayout.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <QtCore/QMap>

#include <gtest/gtest.h>

#include <algorithm>

namespace calendar_layout_tests {

using namespace calendar_test;

QDateTime clock(const char* hhmm)
{
    // The joined QByteArray is a temporary that lives until the whole expression ends, so its
    // pointer stays valid for the call. The argument needs two-digit hours and minutes.
    return at((QByteArray("2025-03-10T") + hhmm + ":00Z").constData());
}

// "a 09:00-10:00" and the like.
QList<CalendarLayoutEntry> cards(const QStringList& lines)
{
    QList<CalendarLayoutEntry> entries;
    for (const QString& line : lines) {
        // Parts are read by position without a check, so a line must be a key, one space and two
        // times joined by a dash.
        const QStringList parts = line.split(u' ');
        const QStringList span = parts[1].split(u'-');
        entries.append({parts[0], clock(span[0].toLatin1().constData()), clock(span[1].toLatin1().constData())});
    }
    return entries;
}

// "a 0/2 b 1/2 ..." in key order.
QString columnsText(const QList<CalendarLayoutEntry>& entries)
{
    // The answer is looked up by key, so two cards with one key show up once here, while
    // groupsText lists both.
    const QHash<QString, CalendarColumn> columns = calendarColumns(entries);
    QStringList keys = columns.keys();
    // QHash gives its keys in no fixed order; without the sort the text could differ from run to
    // run.
    keys.sort();
    QStringList parts;
    for (const QString& key : keys)
        parts.append(QStringLiteral("%1 %2/%3").arg(key).arg(columns[key].column).arg(columns[key].count));
    return parts.join(u' ');
}

// "[a b c] 09:00-11:00 x2 | ..." in group order.
QString groupsText(const QList<CalendarLayoutEntry>& entries)
{
    QStringList parts;
    for (const CalendarGroup& group : calendarGroups(entries))
        parts.append(QStringLiteral("[%1] %2-%3 x%4")
                         .arg(group.keys.join(u' '), group.start.toString("HH:mm"), group.end.toString("HH:mm"))
                         .arg(group.lanes));
    return parts.join(QStringLiteral(" | "));
}

struct LayoutCase {
    const char* name;
    QStringList cards;
    QString columns;
    QString groups;
};

TEST(CalendarLayout, ColumnsAndClusters)
{
    // In the chain, c starts at 10:00, just as a ends, and takes lane 0 again: three cards, two
    // lanes. With three at once, b ends at 09:20, so d takes lane 1 at 09:30, and every card of
    // the cluster reports 3. A cluster ends where the next start is not before its latest end,
    // which is why the order of a zero-length card and a span with equal starts matters.
    const QList<LayoutCase> cases{
        {"nothing", {}, "", ""},
        {"a chain of overlaps reuses the freed lane",
         {"a 09:00-10:00", "b 09:30-10:30", "c 10:00-11:00"},
         "a 0/2 b 1/2 c 0/2",
         "[a b c] 09:00-11:00 x2"},
        {"touching cards are two clusters", {"a 09:00-10:00", "b 10:00-11:00"}, "a 0/1 b 0/1",
         "[a] 09:00-10:00 x1 | [b] 10:00-11:00 x1"},
        {"equal starts go by key, whatever the input order", {"b 09:00-10:00", "a 09:00-09:30"}, "a 0/2 b 1/2",
         "[a b] 09:00-10:00 x2"},
        {"a long card keeps one lane; the others share the second",
         {"a 09:00-12:00", "b 09:30-10:00", "c 10:30-11:00"},
         "a 0/2 b 1/2 c 1/2",
         "[a b c] 09:00-12:00 x2"},
        {"three at once need three lanes",
         {"c 09:15-09:45", "a 09:00-10:00", "b 09:10-09:20", "d 09:30-11:00"},
         "a 0/3 b 1/3 c 2/3 d 1/3",
         "[a b c d] 09:00-11:00 x3"},
        {"a zero-length card first stands alone", {"a 10:00-10:00", "b 10:00-11:00"}, "a 0/1 b 0/1",
         "[a] 10:00-10:00 x1 | [b] 10:00-11:00 x1"},
        {"a zero-length card after a span joins it", {"a 10:00-11:00", "b 10:00-10:00"}, "a 0/2 b 1/2",
         "[a b] 10:00-11:00 x2"},
        {"a key given twice keeps its later answer", {"a 09:00-10:00", "a 09:30-10:30"}, "a 1/2",
         "[a a] 09:00-10:30 x2"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<CalendarLayoutEntry> entries = cards(c.cards);
        EXPECT_EQ(columnsText(entries), c.columns);
        EXPECT_EQ(groupsText(entries), c.groups);
        QList<CalendarLayoutEntry> reversed(entries.crbegin(), entries.crend());
        // The size test must come first, as the rest reads the second card. Lists whose first two
        // keys start with the same letter are not tried in reverse.
        if (c.cards.size() > 1 && c.cards[0].front() != c.cards[1].front()) {
            EXPECT_EQ(columnsText(reversed), c.columns) << "the input order does not matter";
        }
    }
}

// Pictures of a day column: each row is a quarter hour from 09:00, each
// character one lane of the cluster that the row's cards belong to ('.' a
// free lane, an empty row a quarter hour without cards). A card is its
// letter: it starts on its first row, ends after its last, and covers the
// lanes its letter fills.
QList<CalendarLayoutEntry> cardsOfPicture(const QStringList& rows)
{
    // Holds the first and last row of each letter. QMap walks its keys in order, so the cards come
    // out as a, b, c wherever they stand in the picture.
    QMap<QChar, std::pair<int, int>> spans;
    for (int row = 0; row < rows.size(); ++row) {
        for (const QChar letter : rows[row]) {
            if (letter == u'.')
                continue;
            auto found = spans.find(letter);
            if (found == spans.end())
                spans.insert(letter, {row, row});
            else
                found->second = row;
        }
    }
    const QDateTime nine = clock("09:00");
    QList<CalendarLayoutEntry> entries;
    // In the picture "a.", "ab", "cb", "c." the letter b fills rows 1 and 2 and becomes
    // 09:15-09:45: the end is the start of the row after its last.
    for (auto span = spans.cbegin(); span != spans.cend(); ++span)
        entries.append({span.key(), nine.addSecs(900 * span->first), nine.addSecs(900 * (span->second + 1))});
    return entries;
}

QStringList pictureOf(const QList<CalendarLayoutEntry>& entries, int rows)
{
    const QHash<QString, CalendarColumn> columns = calendarColumns(entries);
    const QDateTime nine = clock("09:00");
    QStringList picture;
    for (int row = 0; row < rows; ++row) {
        const QDateTime from = nine.addSecs(900 * row);
        QString line;
        for (const CalendarLayoutEntry& entry : entries) {
            // A card that ends exactly where the row begins is not in that row, so touching cards
            // never share one.
            if (entry.end <= from || entry.start >= from.addSecs(900))
                continue;
            const CalendarColumn column = columns.value(entry.key);
            // Pads the row to the cluster's lane count before drawing, so lanes below that count
            // can be indexed and free ones show as dots. A row without cards stays empty.
            line = line.leftJustified(int(column.count), u'.');
            for (qint64 lane = column.column; lane < column.column + column.span; ++lane)
                line[lane] = line[lane] == u'.' ? entry.key.at(0) : u'#';
        }
        picture.append(line);
    }
    return picture;
}

struct PictureCase {
    const char* name;
    QStringList picture;
};

// Each picture is its own answer: the cards read from it, placed in any
// order, draw it again ('#' would mark two cards on one lane).
TEST(CalendarLayout, PlacesCardsAsTheirPictureShows)
{
    const QList<PictureCase> cases{
        {"two at 09:00 share the width", {"ab", "ab", "ab", "ab"}},
        {"a card alone takes the whole column", {"a", "a", "", "b"}},
        {"touching cards do not share", {"a", "a", "b", "b"}},
        {"a freed lane is taken again", {"a.", "ab", "cb", "c."}},
        {"a long card beside short ones", {"ab", "a.", "ac", "ac"}},
        {"a later card widens over a lane that stays free", {"abc", "abc", "add", "add"}},
        {"a card widens only as far as the next taken lane", {"abc", "a.c", "ddc", "ddc"}},
        {"the widest moment sets the lanes of the whole cluster", {"a..", "abc", "a.c", "aee"}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        QList<CalendarLayoutEntry> entries = cardsOfPicture(c.picture);
        EXPECT_EQ(pictureOf(entries, int(c.picture.size())), c.picture);
        std::reverse(entries.begin(), entries.end());
        EXPECT_EQ(pictureOf(entries, int(c.picture.size())), c.picture) << "the input order does not matter";
    }
}

TEST(CalendarLayout, KeysOrderByTheirCharactersAsText)
{
    // "é" precomposed and decomposed are the same key; U+FF21 sorts before
    // a character beyond the basic plane, as their scalar values do.
    const QString precomposed = QString::fromUtf8("\xc3\xa9");
    const QString decomposed = QString::fromUtf8("e\xcc\x81");
    const QString wide = QString::fromUtf8("\xef\xbc\xa1");
    const QString astral = QString::fromUtf8("\xf0\x9f\x98\x80");
    const QDateTime nine = clock("09:00");
    const QDateTime ten = clock("10:00");
    // In UTF-16 the character beyond the basic plane begins with a surrogate, which is below
    // U+FF21, so comparing code units would put it first. value(0) yields an empty group if there
    // is none, so the check fails without a crash.
    EXPECT_EQ(calendarGroups({{astral, nine, ten}, {wide, nine, ten}}).value(0).keys, QStringList({wide, astral}));
    // QString's own equality compares code units, so the two spellings still differ here and their
    // order can be seen.
    EXPECT_EQ(calendarGroups({{decomposed, nine, ten}, {precomposed, nine, ten}}).value(0).keys,
              QStringList({decomposed, precomposed}))
        << "equal keys keep their input order";
}

TEST(CalendarInterval, DragsKeepAQuarterHour)
{
    using Edge = CalendarInterval::Edge;
    const CalendarInterval hour(clock("10:00"), clock("11:00"));
    // An hour forward would put the start on 11:00; it stops at 10:45, a quarter hour before the
    // end.
    EXPECT_EQ(hour.adjusted(Edge::start, 3600), CalendarInterval(clock("10:45"), clock("11:00")));
    EXPECT_EQ(hour.adjusted(Edge::start, -1800), CalendarInterval(clock("09:30"), clock("11:00")));
    EXPECT_EQ(hour.adjusted(Edge::end, -3600), CalendarInterval(clock("10:00"), clock("10:15")));
    EXPECT_EQ(hour.adjusted(Edge::end, 900), CalendarInterval(clock("10:00"), clock("11:15")));
    EXPECT_EQ(hour.adjusted(Edge::move, 1800), CalendarInterval(clock("10:30"), clock("11:30")));

    // Five minutes is already too short: touching an edge, even by zero seconds, pushes that edge
    // out to a quarter hour, while a move keeps the five minutes.
    const CalendarInterval short_(clock("10:00"), clock("10:05"));
    EXPECT_EQ(short_.adjusted(Edge::start, 0), CalendarInterval(clock("09:50"), clock("10:05")));
    EXPECT_EQ(short_.adjusted(Edge::end, 0), CalendarInterval(clock("10:00"), clock("10:15")));
    EXPECT_EQ(short_.adjusted(Edge::move, -300), CalendarInterval(clock("09:55"), clock("10:00")));

    // Without a start there is no length to keep: a start drag changes nothing, and the end may go
    // back freely.
    const CalendarInterval due(std::nullopt, clock("11:00"));
    EXPECT_EQ(due.adjusted(Edge::start, 600), due);
    EXPECT_EQ(due.adjusted(Edge::end, -7200), CalendarInterval(std::nullopt, clock("09:00")));
    EXPECT_EQ(due.adjusted(Edge::move, 1800), CalendarInterval(std::nullopt, clock("11:30")));
}

} // namespace calendar_layout_tests
