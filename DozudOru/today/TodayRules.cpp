/*
 * Turns items, spaces, circles and timeline lines into the texts, lists and routes of the Today
 * screen. The free functions keep no data between calls. For the due lists, dueSplit sorts one
 * ordered run into its groups in a single pass, and both dueSection forms pick one group from it.
 * Completed work is summed either from a whole list by doneToday or change by change by DoneTally;
 * both add up the same doneShare per id, so their results can be compared. The orders hold
 * pointers to items, so those items must outlive them.
 */
#include "DozudOru/today/TodayRules.h"

#include "DozudOru/root/presence/PresenceText.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tasks/Presence.h"
#include "ZazorKit/tasks/SmartList.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Today.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>

namespace {

const QString emDash = QStringLiteral(u"\u2014");

bool withinFilter(const std::optional<QString>& filter, const QString& spaceId)
{
    return !filter || *filter == spaceId;
}

// The instants of the calendar day of a moment, worked out once for a whole
// list rather than a time-zone lookup per item.
struct DaySpan {
    QDateTime from;
    QDateTime until;

    DaySpan(const QDateTime& moment, const Calendar& calendar)
    {
        // The day is taken in the calendar's own time zone. Its end is the start of the next date
        // rather than 24 hours later, since a day with a clock change is shorter or longer.
        // `until` already belongs to the next day.
        const QDate day = calendar.date(moment);
        from = calendar.startOfDay(day);
        until = calendar.startOfDay(day.addDays(1));
    }
    bool completedWithin(const Item& item) const
    {
        return item.completedAt && *item.completedAt >= from && *item.completedAt < until;
    }
};

}  // namespace

// Dropping the empty parts first keeps a stray separator out: an empty time and "Home" give just
// "Home". Callers rely on this and pass an empty string for a fact they don't have.
QString TodayRules::joinFacts(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(QStringLiteral(u" \u00B7 "));
}

QString TodayRules::soonText(const TodayTimeline::Entry& entry, const QDateTime& now)
{
    namespace B = L10n::Today::Board;
    const TodayTimeline::Soon soon = TodayTimeline::soon(TodayTimeline::minutesUntil(entry, now));
    switch (soon.kind) {
    case TodayTimeline::Soon::Kind::minutes: return B::inMinutes(soon.minutes);
    case TodayTimeline::Soon::Kind::hours: return B::inHours(soon.hours);
    case TodayTimeline::Soon::Kind::hoursMinutes: return B::inHoursMinutes({soon.hours, soon.minutes});
    }
    // Reached only for a kind outside the three above; the row then has no text.
    return QString();
}

QString TodayRules::timeText(const TodayTimeline::Entry& entry, const Calendar& calendar, const QLocale& locale)
{
    // Tested before the times are looked at, so an all-day entry shows no hours even when it has a
    // start.
    if (TodayTimeline::isAllDay(entry, calendar))
        return L10n::Calendar::allDay();
    const L10n::SystemDates dates(locale, calendar.timeZone());
    if (!entry.startAt)
        return dates.time(entry.dueAt);
    // Each end in the row's own time style, joined tight, also when both are equal or fall on
    // different days: the column shows hours, never dates.
    return dates.time(*entry.startAt) + QChar(0x2013) + dates.time(entry.dueAt);
}

// An unknown space gives no value rather than an empty name, so each caller chooses what stands in
// for it.
std::optional<QString> TodayRules::spaceName(const QList<Space>& spaces, const QString& spaceId)
{
    for (const Space& space : spaces) {
        if (space.id == spaceId)
            return SpaceDisplay::displayName(space);
    }
    return std::nullopt;
}

QString TodayRules::rowSubtitle(const TodayTimeline::Entry& entry, const QList<Space>& spaces)
{
    // The presence of the name decides, not its text: an entry with a calendar name never falls
    // back to its space.
    if (entry.calendarName)
        return *entry.calendarName;
    if (entry.spaceId)
        return spaceName(spaces, *entry.spaceId).value_or(QString());
    return QString();
}

QString TodayRules::rowDetail(const TodayTimeline::Entry& entry, const QList<Space>& spaces,
                              const Calendar& calendar)
{
    // A row whose space isn't in the list has an empty subtitle, which joinFacts drops, leaving
    // the time alone.
    return joinFacts({timeText(entry, calendar), rowSubtitle(entry, spaces)});
}

qint64 TodayRules::rowHue(const TodayTimeline::Entry& entry)
{
    // The entry's own hue wins over the one worked out from its space id; the space need not be in
    // any list for that.
    if (entry.hue)
        return *entry.hue;
    if (entry.spaceId)
        return TodayTimeline::spaceHue(*entry.spaceId);
    return defaultHue;
}

std::optional<Route> TodayRules::destination(const TodayTimeline::Entry& entry, const QList<Space>& spaces,
                                             const QSet<QString>& held)
{
    if (!entry.itemId)
        return std::nullopt;
    // An entry can carry a space id that isn't among `spaces`. It still leads to the item when the
    // item is held; otherwise, as without a space id, it falls through to the event, which needs
    // the due time along with the id.
    if (entry.spaceId) {
        const QString& spaceId = *entry.spaceId;
        const bool knownSpace
            = std::any_of(spaces.begin(), spaces.end(), [&](const Space& space) { return space.id == spaceId; });
        if (knownSpace || held.contains(*entry.itemId))
            return Route::item(*entry.itemId);
    }
    return Route::event(*entry.itemId, entry.dueAt);
}

QList<Item> TodayRules::unscheduledItems(const QList<Item>& items, const std::optional<QString>& islandFilter,
                                         const std::optional<QString>& me)
{
    const SmartList unscheduled(SmartList::unscheduled);
    QList<Item> kept;
    for (const Item& item : items) {
        if (withinFilter(islandFilter, item.spaceId) && unscheduled.matches(item, me))
            kept.append(item);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Item& a, const Item& b) {
        // The id settles equal creation times, so items with distinct ids come out in the same
        // order however the input was arranged.
        if (a.createdAt != b.createdAt)
            return a.createdAt > b.createdAt;
        return a.id > b.id;
    });
    return kept;
}

// Past entries are left out here, unlike in lineItemIds, so a task whose entry has passed isn't
// hidden from the today group.
QSet<QString> TodayRules::timelineItemIds(const TodayTimeline::Line& line)
{
    QSet<QString> ids;
    // Sized once: a long day would rehash the set at every doubling.
    ids.reserve(line.now.size() + line.next.size());
    for (const QList<TodayTimeline::Entry>* part : {&line.now, &line.next}) {
        for (const TodayTimeline::Entry& entry : *part) {
            if (entry.itemId)
                ids.insert(*entry.itemId);
        }
    }
    return ids;
}

QSet<QString> TodayRules::lineItemIds(const QList<Item>& ordered, const TodayTimeline::Line& line)
{
    QSet<QString> ids;
    ids.reserve(line.now.size() + line.next.size() + line.past.size());
    for (const QList<TodayTimeline::Entry>* part : {&line.now, &line.next, &line.past}) {
        for (const TodayTimeline::Entry& entry : *part) {
            if (entry.itemId)
                ids.insert(*entry.itemId);
        }
    }
    // Without ids nothing can match, so the pass over all items is spared.
    if (ids.isEmpty())
        return ids;
    QSet<QString> held;
    // The result is the overlap of two sets, so it can't outgrow the smaller one. An entry whose
    // item isn't in `ordered` drops out.
    held.reserve(std::min(ids.size(), ordered.size()));
    for (const Item& item : ordered) {
        if (ids.contains(item.id))
            held.insert(item.id);
    }
    return held;
}

QSet<QString> TodayRules::favoriteSpaceIds(const QList<Space>& spaces)
{
    QSet<QString> ids;
    for (const Space& space : spaces) {
        if (space.favorite.value_or(false))
            ids.insert(space.id);
    }
    return ids;
}

// Returns a reference into the split, which must outlive its use. The someday group is never
// collected, so it gets a shared empty order that lives as long as the program.
const ItemOrder::Order& TodayRules::DueSplit::group(DueGroup group) const
{
    static const ItemOrder::Order none;
    switch (group) {
    case DueGroup::overdue:
        return overdue;
    case DueGroup::today:
        return today;
    case DueGroup::later:
        return later;
    case DueGroup::someday:
        break;
    }
    return none;
}

TodayRules::DueSplit TodayRules::dueSplit(const ItemOrder::Order& ordered, const std::optional<QString>& islandFilter,
                                          const QSet<QString>& onTimeline, const QSet<QString>& favoriteSpaces,
                                          const QDateTime& now, const Calendar& calendar)
{
    // The same limit for every item: working it out is a time-zone lookup.
    const QDateTime limit = ItemSchedule::todayLimit(now, calendar);
    const QDateTime tomorrow = DaySpan(now, calendar).until;
    DueSplit split;
    split.from = now;
    // The last moment of today: a moment of the next day may move the limit.
    split.holdsUntil = limit > now ? tomorrow.addMSecs(-1) : now;
    for (const Item* item : ordered) {
        // Items without a due time, or due exactly at the limit or after it, belong to none of the
        // lists.
        if (!withinFilter(islandFilter, item->spaceId) || !item->dueAt || !(*item->dueAt < limit))
            continue;
        const bool open = !item->isDone();
        switch (ItemSchedule::group(*item, now, tomorrow)) {
        case DueGroup::overdue:
            split.overdue.push_back(item);
            // The overdue group keeps done items and those on the timeline, while the board's list
            // takes neither. Both overdue and today items go to boardNow in the order they are
            // met.
            if (open && !onTimeline.contains(item->id))
                split.boardNow.push_back(item);
            break;
        case DueGroup::today:
            // A row due later today turns overdue once its time has passed.
            if (*item->dueAt >= now)
                split.holdsUntil = std::min(split.holdsUntil, *item->dueAt);
            // The check above comes first on purpose: a row on the timeline also shortens the
            // span, because once overdue it enters the overdue group, which doesn't look at the
            // timeline. With now at 10:00 and rows due at 12:00 and 15:00, the split holds until
            // 12:00.
            if (!onTimeline.contains(item->id)) {
                split.today.push_back(item);
                if (open)
                    split.boardNow.push_back(item);
            }
            break;
        case DueGroup::later:
            // Later items aren't compared with the timeline, so one shown there is listed here
            // too.
            split.later.push_back(item);
            if (open)
                split.boardLater.push_back(item);
            break;
        case DueGroup::someday:
            break;
        }
    }
    // Favourites are moved within each list separately, after the pass, so the groups themselves
    // never mix.
    for (ItemOrder::Order* group : {&split.overdue, &split.today, &split.later, &split.boardNow, &split.boardLater})
        ItemOrder::favoritesFirst(*group, favoriteSpaces);
    return split;
}

ItemOrder::Order TodayRules::dueSection(const ItemOrder::Order& ordered, DueGroup group,
                                        const std::optional<QString>& islandFilter, const TodayTimeline::Line& line,
                                        const QList<Space>& spaces, const QDateTime& now, const Calendar& calendar)
{
    // Only the today group depends on the timeline ids. For the other groups an empty set gives
    // the same result and saves collecting them; the board lists would differ, but they are
    // dropped here.
    const QSet<QString> onTimeline = group == DueGroup::today ? timelineItemIds(line) : QSet<QString>();
    // The group is a reference into a temporary split; returning by value copies it before the
    // split is gone.
    return dueSplit(ordered, islandFilter, onTimeline, favoriteSpaceIds(spaces), now, calendar).group(group);
}

QList<Item> TodayRules::dueSection(const QList<Item>& ordered, DueGroup group,
                                   const std::optional<QString>& islandFilter, const TodayTimeline::Line& line,
                                   const QList<Space>& spaces, const QDateTime& now, const Calendar& calendar)
{
    // The pointers lead into the caller's list, so the chosen items are copied out before
    // returning.
    return ItemOrder::copies(
        dueSection(ItemOrder::pointers(ordered), group, islandFilter, line, spaces, now, calendar));
}

namespace today_rules {

// One id's share of a fingerprint: mixed, so that a sum of them tells sets
// apart. A busy day sums tens of thousands at every change: the ids go
// through a plain FNV-1a rather than the seeded hash of the containers.
quint64 doneShare(const QString& id)
{
    quint64 mixed = 0xCBF29CE484222325ULL;
    // Takes whole UTF-16 units rather than bytes, one round for each unit.
    for (const QChar unit : id)
        mixed = (mixed ^ unit.unicode()) * 0x100000001B3ULL;
    // The shares are simply added up, so these steps spread the bits of each hash over the whole
    // word first; sums of raw hashes of similar ids would collide more easily.
    mixed += 0x9E3779B97F4A7C15ULL;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return mixed ^ (mixed >> 31);
}

}  // namespace today_rules

TodayRules::DoneToday TodayRules::DoneToday::of(QSet<QString> spaces, const QStringList& ids)
{
    DoneToday done{std::move(spaces), ids.size(), 0};
    // Unsigned addition wraps around, so the order of the ids has no effect. An id given twice
    // would count twice and no longer match a tally of the same items.
    for (const QString& id : ids)
        done.fingerprint += today_rules::doneShare(id);
    return done;
}

TodayRules::DoneToday TodayRules::doneToday(const QList<Item>& items, const QDateTime& now, const Calendar& calendar)
{
    DoneToday done;
    const DaySpan today(now, calendar);
    // Plain milliseconds make the check per item a comparison of two integers instead of
    // date-times.
    const qint64 from = today.from.toMSecsSinceEpoch();
    const qint64 until = today.until.toMSecsSinceEpoch();
    // A day's items come from a few spaces, their ids shared by the items
    // of one read: a space seen is found by its text's address first.
    QVarLengthArray<const QString*, 32> seen;
    for (const Item& item : items) {
        if (!item.completedAt)
            continue;
        const qint64 at = item.completedAt->toMSecsSinceEpoch();
        if (at < from || at >= until)
            continue;
        ++done.count;
        done.fingerprint += today_rules::doneShare(item.id);
        // Compares the address and length of the text, not its characters. Equal text held
        // elsewhere is merely missed here, and the set below still keeps it once.
        const auto same = [&item](const QString* space) {
            return space->constData() == item.spaceId.constData() && space->size() == item.spaceId.size();
        };
        if (std::any_of(seen.cbegin(), seen.cend(), same))
            continue;
        done.spaces.insert(item.spaceId);
        // Stops at the inline capacity, so the array never moves to the heap and the search stays
        // short. Spaces beyond the 32nd go straight to the set. The pointers stay good because
        // `items` isn't changed during the loop.
        if (seen.size() < seen.capacity())
            seen.append(&item.spaceId);
    }
    return done;
}

// Brings one id to its new state: a space when it was completed within the day, nothing when it
// wasn't. The old share is taken back before the new one is added, so an item moved from one space
// to another changes both space counts but leaves the fingerprint and the total as they were.
void TodayRules::DoneTally::set(const QString& id, const std::optional<QString>& spaceId)
{
    const auto held = spaceOf_.constFind(id);
    if (held != spaceOf_.cend()) {
        if (spaceId && *held == *spaceId)
            return;
        // A space must go at zero, since done() reports every key left in this map.
        if (--perSpace_[*held] == 0)
            perSpace_.remove(*held);
        fingerprint_ -= today_rules::doneShare(id);
        // Erased last, because the lines above still read the old space through this iterator.
        spaceOf_.erase(held);
    }
    if (!spaceId)
        return;
    spaceOf_.insert(id, *spaceId);
    ++perSpace_[*spaceId];
    fingerprint_ += today_rules::doneShare(id);
}

void TodayRules::DoneTally::take(const QList<Item>& items)
{
    for (const Item& item : items) {
        const qint64 at = item.completedAt ? item.completedAt->toMSecsSinceEpoch() : -1;
        // A row outside the day is passed over, not removed: rows only add to the tally or move an
        // item between spaces.
        if (item.completedAt && at >= from_ && at < until_)
            set(item.id, item.spaceId);
    }
}

void TodayRules::DoneTally::take(const ItemChange& change)
{
    // Unlike rows, a change can also take an item out: when nothing is left after it, when the
    // completion was undone, or when its time now lies outside the day.
    const std::optional<qint64> at = change.after ? change.after->completedAt : std::nullopt;
    set(change.id, at && *at >= from_ && *at < until_ ? std::optional(change.after->spaceId) : std::nullopt);
}

TodayRules::DoneToday TodayRules::DoneTally::done() const
{
    DoneToday done;
    // Each id has one entry, so the size is the count, however many changes an item went through.
    done.count = spaceOf_.size();
    done.fingerprint = fingerprint_;
    for (auto space = perSpace_.cbegin(); space != perSpace_.cend(); ++space)
        done.spaces.insert(space.key());
    return done;
}

// Any difference in either part gives another key: revision 7 with only one's own items is
// "7|true", and without that limit "7|false".
QString TodayRules::timelineKey(qint64 calendarRevision, bool mineOnly)
{
    return QString::number(calendarRevision) + QLatin1Char('|')
        + (mineOnly ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TodayRules::statusLine(const MemberPresence& person)
{
    QString line;
    if (person.mode != PresenceMode::none)
        line = Presence::emoji(person.mode) + QLatin1Char(' ') + PresenceText::modeTitle(person.mode);
    // The space is added even when no mode came before it; the trim at the end removes it, so a
    // mood alone stands without a gap.
    if (person.mood && *person.mood != Mood::none)
        line += QLatin1Char(' ') + Presence::emoji(*person.mood);
    return line.trimmed();
}

QString TodayRules::ownStatus(PresenceMode mode)
{
    // Trimming covers an emoji or a text that is empty.
    return (Presence::emoji(mode) + QLatin1Char(' ') + PresenceText::myMode(mode)).trimmed();
}

QString TodayRules::personName(const std::optional<QString>& userId, const std::optional<QString>& me,
                               const QList<FamilyCircle>& circles)
{
    if (!userId)
        return emDash;
    if (me && *userId == *me)
        return L10n::Today::Board::you();
    for (const FamilyCircle& circle : circles) {
        for (const FamilyCircleMember& member : circle.members) {
            // The first circle that has the member settles the name. If it holds neither a name
            // nor an alias, the dash is returned and later circles aren't searched.
            if (member.userId != *userId)
                continue;
            if (member.name && !member.name->isEmpty())
                return *member.name;
            if (member.alias && !member.alias->isEmpty())
                return *member.alias;
            return emDash;
        }
    }
    return emDash;
}

QList<ActivityFeed::Group> TodayRules::activityGroups(const QList<ActivityEntry>& activity,
                                                     const std::optional<QString>& filter)
{
    QList<ActivityFeed::Group> groups = ActivityFeed::group(activity);
    // Runs after the grouping, so the repeat counts are those of the unfiltered feed.
    if (filter)
        groups.removeIf([&](const ActivityFeed::Group& group) { return group.entry.spaceId != *filter; });
    return groups;
}

QList<ActivityFeed::Group> TodayRules::shownActivity(const QList<ActivityFeed::Group>& groups, bool showsAll)
{
    // Also keeps first() within the list's size: five groups come back whole, and of six the first
    // five are shown.
    if (showsAll || groups.size() <= foldedActivity)
        return groups;
    return groups.first(foldedActivity);
}

QString TodayRules::activityTitle(const ActivityFeed::Group& group, const std::optional<QString>& me,
                                  const QList<FamilyCircle>& circles)
{
    QString line = personName(group.entry.by, me, circles) + QStringLiteral(u" \u2014 ") + group.entry.title;
    // A single entry carries no count; three alike end in "×3".
    if (group.count >= 2)
        line += QStringLiteral(u" \u00D7") + QString::number(group.count);
    return line;
}

QString TodayRules::activityDetail(const ActivityFeed::Group& group, const QList<Space>& spaces,
                                   const Calendar& calendar)
{
    const QString time = L10n::Formatter(calendar.timeZone()).time(group.entry.at);
    // An unknown space leaves only the time, as joinFacts skips the empty name.
    return joinFacts({time, spaceName(spaces, group.entry.spaceId).value_or(QString())});
}
