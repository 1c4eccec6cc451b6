/*
 * Computes the rectangles and stacking of everything in the timed area. For each day, addDay()
 * turns entries and events into keyed spans, has them sorted into lanes and groups, replaces
 * crowded groups by a badge and places the remaining cards. Draft pieces are added once all days
 * are done, and a final sort by layer gives the drawing order. The spans serve only to share out
 * lanes and find groups; card heights come from the actual times, with their own minimum.
 */
#include "DozudOru/calendar/grids/WeekGridLayout.h"

#include "DozudOru/calendar/grids/CalendarTimedCardLayout.h"
#include "ZazorKit/calendar/CalendarLayout.h"

#include <QtCore/QSet>

#include <algorithm>

namespace weekGridLayoutHelpers {

// Local and outside keys share one lane calculation and one hidden set, so the prefix keeps equal
// keys apart: "42" becomes "local:42" or "external:42".
QString localKey(const QString& key)
{
    return QStringLiteral("local:") + key;
}

QString externalKey(const QString& key)
{
    return QStringLiteral("external:") + key;
}

QDateTime eventEnd(const Components::Schemas::ExternalEvent& event)
{
    // The event must have a start, which callers check first: value_or() evaluates its argument
    // even when an end is present. Without an end, a 10:00 event lasts until 11:00.
    return event.end.value_or(event.start->addSecs(3600));
}

// Spans last at least 27½ minutes, so that a short card is not hidden under the next one of its cascade.
CalendarLayoutEntry span(const QString& key, const QDateTime& start, const QDateTime& end)
{
    // 10:00 to 10:10 is treated as ending at 10:27:30. An end equal to or before the start is
    // lengthened in the same way.
    return {key, start, std::max(end, start.addSecs(WeekGridGeometry::minimumSpanSeconds))};
}

} // namespace weekGridLayoutHelpers

using namespace weekGridLayoutHelpers;

QList<WeekGridLayout::Card> WeekGridLayout::cards(const WeekGridGeometry& geometry, const Input& input)
{
    QList<Card> out;
    for (int c = 0; c < input.days.size(); ++c)
        addDay(geometry, input, c, out);
    for (int c = 0; c < input.days.size(); ++c)
        addDraft(geometry, input, c, out);
    // The sort must be stable: cards on equal layers keep the order in which they were added, and
    // the later one is drawn above.
    std::stable_sort(out.begin(), out.end(), [](const Card& a, const Card& b) { return a.layer < b.layer; });
    return out;
}

void WeekGridLayout::addDay(const WeekGridGeometry& g, const Input& input, int c, QList<Card>& out)
{
    const Day& day = input.days.at(c);
    const double w = input.columnWidth;
    const double hh = g.hourHeight();

    QList<CalendarLayoutEntry> spans;
    for (const Local& local : day.locals) {
        // An entry with a due time alone starts where it ends; span() then gives it the minimum
        // length.
        const QDateTime s = local.shown.start().value_or(local.shown.end());
        spans << span(localKey(local.entry.key), s, local.shown.end());
    }
    for (const auto& event : day.outside)
        if (event.start)
            spans << span(externalKey(event.key), *event.start, eventEnd(event));
    const QHash<QString, CalendarColumn> columns = calendarColumns(spans);

    QSet<QString> hidden;
    // With a single day, no open-day action or a draft in progress, nothing is hidden and even
    // crowded groups show all their cards.
    if (input.days.size() >= 2 && input.canOpenDay && !input.draft) {
        for (const CalendarGroup& group : calendarGroups(spans)) {
            if (!WeekGridGeometry::crowded(group.lanes, w))
                continue;
            for (const QString& key : group.keys)
                hidden.insert(key);
            Card badge;
            badge.kind = Card::Kind::crowd;
            // Group keys carry the "local:" or "external:" prefix, unlike the bare keys of
            // ordinary cards.
            badge.key = group.keys.value(0);
            badge.keys = group.keys;
            badge.lanes = group.lanes;
            badge.column = c;
            badge.day = day.day;
            const double height = hh * (g.minutes(group.end, day.day) - g.minutes(group.start, day.day)) / 60;
            badge.rect = QRectF(g.columnX(c, w) + 2, g.y(group.start, day.day), std::max(w - 4, 4.0),
                                std::max(height, WeekGridGeometry::minimumCardHeight));
            out << badge;
        }
    }

    auto layoutOf = [&](const QString& key) {
        // Hidden cards were counted in the lanes as well. A key without a column falls back to the
        // default one, and the count is raised to at least 1 for make().
        const CalendarColumn column = columns.value(key, CalendarColumn{});
        return CalendarTimedCardLayout::make(int(column.column), int(std::max<qint64>(column.count, 1)), w);
    };

    for (const Local& local : day.locals) {
        const QString key = localKey(local.entry.key);
        if (hidden.contains(key))
            continue;
        const CalendarTimedCardLayout L = layoutOf(key);
        const QDateTime own = local.entry.startAt.value_or(local.entry.dueAt);
        const QDateTime shownAt = local.shown.start().value_or(local.shown.end());
        // A staged change may show the entry on another day. Moved from Monday to Wednesday, the
        // shift is 2: the card goes two columns to the right and is measured against that day, but
        // keeps the lane worked out among Monday's spans.
        const int shift = int(g.dayShift(own, shownAt));
        const QDateTime shownDay = g.calendar().addingDays(shift, day.day).value_or(day.day);
        double height = WeekGridGeometry::minimumCardHeight;
        if (local.shown.start())
            height = hh * (g.minutes(local.shown.end(), shownDay) - g.minutes(*local.shown.start(), shownDay)) / 60;
        Card card;
        card.kind = Card::Kind::local;
        card.key = local.entry.key;
        card.entry = local.entry;
        card.column = c + shift;
        card.day = shownDay;
        card.start = local.shown.start();
        card.end = local.shown.end();
        card.rect = QRectF(L.offset + g.columnX(c + shift, w) + 2, g.y(shownAt, shownDay), L.width,
                           std::max(height, WeekGridGeometry::minimumCardHeight));
        // The selection is compared with the bare key and only here, so outside events keep the
        // layer of their lane.
        card.layer = input.selected == local.entry.key ? selectedLayer : L.layer;
        out << card;
    }

    for (const auto& event : day.outside) {
        const QString key = externalKey(event.key);
        if (!event.start || hidden.contains(key))
            continue;
        const CalendarTimedCardLayout L = layoutOf(key);
        // An end on a later day counts as 1440 minutes, so 23:00 to 01:00 fills just the last
        // hour, 48 high at 48 points an hour.
        const double height = hh * (g.minutes(eventEnd(event), day.day) - g.minutes(*event.start, day.day)) / 60;
        Card card;
        card.kind = Card::Kind::external;
        card.key = event.key;
        card.event = event;
        card.start = event.start;
        card.end = eventEnd(event);
        card.column = c;
        card.day = day.day;
        card.rect = QRectF(L.offset + g.columnX(c, w) + 2, g.y(*event.start, day.day), L.width,
                           std::max(height, WeekGridGeometry::minimumCardHeight));
        card.layer = L.layer;
        out << card;
    }
}

void WeekGridLayout::addDraft(const WeekGridGeometry& g, const Input& input, int c, QList<Card>& out)
{
    if (!input.draft || !input.draft->start())
        return;
    const QDateTime& day = input.days.at(c).day;
    const auto next = g.calendar().addingDays(1, day);
    if (!next)
        return;
    const QDateTime start = *input.draft->start();
    const QDateTime end = input.draft->end();
    // Both comparisons are strict, so a draft that ends exactly at midnight leaves no piece in the
    // next day. One from 22:00 to 02:00 gives two pieces, minutes 1320 to 1440 here and 0 to 120
    // in the next column.
    if (!(start < g.calendar().startOfDay(*next) && end > g.calendar().startOfDay(day)))
        return;
    const double s = g.minutes(start, day);
    const double e = g.minutes(end, day);
    const double w = input.columnWidth;
    Card piece;
    piece.kind = Card::Kind::draft;
    piece.column = c;
    piece.day = day;
    piece.rect = QRectF(g.columnX(c, w) + 2, g.hourHeight() * s / 60, std::max(w - 4, 24.0),
                        std::max(g.hourHeight() * (e - s) / 60, WeekGridGeometry::minimumCardHeight));
    piece.layer = draftLayer;
    out << piece;
}
