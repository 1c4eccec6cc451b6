/*
 * Converts the snapshot and its nested records to JSON and back, and compares them field by field.
 * Each record has a reader, a writer and an equality operator over the same fields, so a new field
 * has to be added to all three. The snapshot's reader and writer leave the island and the list
 * elements to those types' own functions, and its equality likewise rests on theirs. Optional
 * members stay optional throughout, which keeps an absent value distinct from an empty list, a
 * zero or false.
 */
#include "ZazorKit/exchange/WidgetSnapshot.h"

#include "ZazorKit/exchange/ExchangeJson.h"
#include "api/client/Json.h"

using ExchangeJson::sameInstant;
using ExchangeJson::sameText;

namespace widget_snapshot_json {

// Passes absence on instead of turning it into a value: an unset list gives nullopt, while a list
// that is set but empty is still encoded. The optional lists of records go through here on their
// way to the writer.
template <class T> std::optional<QJsonValue> encodeList(const std::optional<QList<T>>& list)
{
    if (!list)
        return std::nullopt;
    return JsonWriter::encode(*list);
}

// Absent and empty lists count as different, and order matters: ["a", "b"] does not equal ["b",
// "a"]. The elements are compared with sameText, as the single text fields are, where
// QStringList's own operator would bypass it.
bool sameTexts(const std::optional<QStringList>& a, const std::optional<QStringList>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // The presence check above has already matched, so an unset `a` means both are unset; past
    // this point both can be dereferenced.
    if (!a)
        return true;
    // The sizes must match before the loop, which indexes `b` by the length of `a`; at() requires
    // an index within the list.
    if (a->size() != b->size())
        return false;
    for (qsizetype i = 0; i < a->size(); ++i) {
        if (!sameText(a->at(i), b->at(i)))
            return false;
    }
    return true;
}

}  // namespace widget_snapshot_json

using namespace widget_snapshot_json;

// --- Entry ---

WidgetSnapshot::Entry WidgetSnapshot::Entry::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Entry"));
    Entry entry;
    entry.id = r.string("id");
    entry.title = r.string("title");
    entry.place = r.optString("place");
    entry.dueAt = ExchangeJson::optDate(r, "dueAt");
    entry.startAt = ExchangeJson::optDate(r, "startAt");
    entry.hasClock = r.boolean("hasClock");
    entry.overdue = r.boolean("overdue");
    entry.done = r.boolean("done");
    entry.completedAt = ExchangeJson::optDate(r, "completedAt");
    entry.version = r.optInteger("version");
    entry.ownerId = r.optString("ownerId");
    // Kept optional rather than defaulted to false, so an entry that says nothing about moving
    // differs from one that rules it out.
    entry.canMoveToMorning = r.optBoolean("canMoveToMorning");
    return entry;
}

QJsonValue WidgetSnapshot::Entry::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("title", title)
        .set("place", place)
        .set("dueAt", ExchangeJson::seconds(dueAt))
        .set("startAt", ExchangeJson::seconds(startAt))
        .set("hasClock", hasClock)
        .set("overdue", overdue)
        .set("done", done)
        .set("completedAt", ExchangeJson::seconds(completedAt))
        .set("version", version)
        .set("ownerId", ownerId)
        .set("canMoveToMorning", canMoveToMorning);
}

bool WidgetSnapshot::Entry::operator==(const Entry& other) const
{
    // Text and instants go through the ExchangeJson helpers, optional ones included; flags and the
    // version are compared directly. An unset version or canMoveToMorning equals only another
    // unset one, not 0 or false.
    return sameText(id, other.id) && sameText(title, other.title) && sameText(place, other.place)
        && sameInstant(dueAt, other.dueAt) && sameInstant(startAt, other.startAt) && hasClock == other.hasClock
        && overdue == other.overdue && done == other.done && sameInstant(completedAt, other.completedAt)
        && version == other.version && sameText(ownerId, other.ownerId) && canMoveToMorning == other.canMoveToMorning;
}

// --- Island ---

WidgetSnapshot::Island WidgetSnapshot::Island::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Island"));
    // Aggregate initialization, so the values must follow the order in which Island declares its
    // members. The first five are all QString: swapping two of them would still compile and
    // silently exchange, say, left and right.
    return {r.string("name"), r.string("theme"), r.string("house"), r.string("left"), r.string("right"),
            r.integer("seed")};
}

QJsonValue WidgetSnapshot::Island::toJson() const
{
    return JsonWriter()
        .set("name", name)
        .set("theme", theme)
        .set("house", house)
        .set("left", left)
        .set("right", right)
        .set("seed", seed);
}

bool WidgetSnapshot::Island::operator==(const Island& other) const
{
    return sameText(name, other.name) && sameText(theme, other.theme) && sameText(house, other.house)
        && sameText(left, other.left) && sameText(right, other.right) && seed == other.seed;
}

// --- Habit ---

std::optional<QString> WidgetSnapshot::Habit::shown(const QString& dayKey) const
{
    // Nothing is returned both when the line belongs to another day and when its own day has no
    // mark, so a caller cannot tell the two apart from the result. With today "done", the line's
    // own day key gives "done" and any other key gives nothing, which keeps an old mark from
    // showing on a later day.
    return dayKey == day ? today : std::nullopt;
}

QStringList WidgetSnapshot::Habit::quick() const
{
    // Only the exact text "build" selects the done and skip pair; every other kind, an unknown one
    // included, falls through to the second pair.
    if (kind == QStringLiteral("build"))
        return {QStringLiteral("done"), QStringLiteral("skip")};
    // "none" is a mark in its own right here, a text like the others, and differs from an unset
    // `today`.
    return {QStringLiteral("none"), QStringLiteral("slip")};
}

WidgetSnapshot::Habit WidgetSnapshot::Habit::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Habit"));
    Habit habit;
    habit.id = r.string("id");
    habit.title = r.string("title");
    habit.symbol = r.string("symbol");
    habit.kind = r.string("kind");
    // `today` has meaning only together with `day`, read next: shown() compares the day before
    // giving out the mark.
    habit.today = r.optString("today");
    habit.day = r.string("day");
    habit.line = r.string("line");
    habit.streak = r.integer("streak");
    habit.stage = r.string("stage");
    habit.ownerId = r.optString("ownerId");
    return habit;
}

QJsonValue WidgetSnapshot::Habit::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("title", title)
        .set("symbol", symbol)
        .set("kind", kind)
        .set("today", today)
        .set("day", day)
        .set("line", line)
        .set("streak", streak)
        .set("stage", stage)
        .set("ownerId", ownerId);
}

bool WidgetSnapshot::Habit::operator==(const Habit& other) const
{
    return sameText(id, other.id) && sameText(title, other.title) && sameText(symbol, other.symbol)
        && sameText(kind, other.kind) && sameText(today, other.today) && sameText(day, other.day)
        && sameText(line, other.line) && streak == other.streak && sameText(stage, other.stage)
        && sameText(ownerId, other.ownerId);
}

// --- Snapshot ---

WidgetSnapshot::WidgetSnapshot(QDateTime createdAt, QString locale, QList<Entry> open, QList<Entry> doneToday,
                               QList<Entry> tips, std::optional<Island> island, std::optional<qint64> energy)
    : createdAt(std::move(createdAt)), locale(std::move(locale)), open(std::move(open)),
      doneToday(std::move(doneToday)), tips(std::move(tips)), island(std::move(island)), energy(energy)
{
}

// Built once, on the first call, and shared by reference afterwards, so a caller that wants to
// change it must take a copy. The optional members, such as upcoming and habits, stay unset rather
// than empty. The instant lies 172,800 seconds, two days, before the start of year 1 in the
// Gregorian calendar, which is the gap between the two calendars at that point.
const WidgetSnapshot& WidgetSnapshot::empty()
{
    // The first instant of year 1 (Julian calendar), as the file writes it.
    static const WidgetSnapshot snapshot(QDateTime::fromMSecsSinceEpoch(-62135769600LL * 1000, Qt::UTC),
                                         QStringLiteral("ru"), {}, {}, {});
    return snapshot;
}

WidgetSnapshot WidgetSnapshot::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("WidgetSnapshot"));
    WidgetSnapshot s;
    // The creation time, the locale and the three basic lists are plain members and use the plain
    // readers. Everything after them uses the opt readers and lands in a std::optional, so a
    // missing count is not mistaken for zero.
    s.createdAt = ExchangeJson::date(r, "createdAt");
    s.locale = r.string("locale");
    s.open = r.list<Entry>("open");
    s.doneToday = r.list<Entry>("doneToday");
    s.tips = r.list<Entry>("tips");
    s.island = r.optRecord<Island>("island");
    s.energy = r.optInteger("energy");
    s.accountId = r.optString("accountId");
    s.ownerId = r.optString("ownerId");
    s.upcoming = r.optList<Entry>("upcoming");
    s.habits = r.optList<Habit>("habits");
    s.captureSpaceId = r.optString("captureSpaceId");
    s.captures = r.optList<WidgetCapture>("captures");
    s.watchMoreCount = r.optInteger("watchMoreCount");
    s.unscheduled = r.optList<Entry>("unscheduled");
    s.watchUnscheduledMoreCount = r.optInteger("watchUnscheduledMoreCount");
    s.watchHabitMoreCount = r.optInteger("watchHabitMoreCount");
    s.retiredWatchOwners = r.optList<QString>("retiredWatchOwners");
    s.actions = r.optList<WidgetAction>("actions");
    s.openMoreCount = r.optInteger("openMoreCount");
    s.doneTodayMoreCount = r.optInteger("doneTodayMoreCount");
    s.upcomingMoreCount = r.optInteger("upcomingMoreCount");
    s.unscheduledMoreCount = r.optInteger("unscheduledMoreCount");
    return s;
}

QJsonValue WidgetSnapshot::toJson() const
{
    // The keys must stay equal to those fromJson asks for. The optional record lists pass through
    // encodeList first, while retiredWatchOwners holds plain strings and goes to the writer as it
    // is.
    return JsonWriter()
        .set("createdAt", ExchangeJson::seconds(createdAt))
        .set("locale", locale)
        .set("open", open)
        .set("doneToday", doneToday)
        .set("tips", tips)
        .set("island", island)
        .set("energy", energy)
        .set("accountId", accountId)
        .set("ownerId", ownerId)
        .set("upcoming", encodeList(upcoming))
        .set("habits", encodeList(habits))
        .set("captureSpaceId", captureSpaceId)
        .set("captures", encodeList(captures))
        .set("watchMoreCount", watchMoreCount)
        .set("unscheduled", encodeList(unscheduled))
        .set("watchUnscheduledMoreCount", watchUnscheduledMoreCount)
        .set("watchHabitMoreCount", watchHabitMoreCount)
        .set("retiredWatchOwners", retiredWatchOwners)
        .set("actions", encodeList(actions))
        .set("openMoreCount", openMoreCount)
        .set("doneTodayMoreCount", doneTodayMoreCount)
        .set("upcomingMoreCount", upcomingMoreCount)
        .set("unscheduledMoreCount", unscheduledMoreCount);
}

bool WidgetSnapshot::operator==(const WidgetSnapshot& other) const
{
    // The creation time takes part, so two snapshots with the same tasks but built at different
    // instants are not equal. Lists are compared element by element in order, and the captures and
    // pending actions count as well as the displayed content.
    return sameInstant(createdAt, other.createdAt) && sameText(locale, other.locale) && open == other.open
        && doneToday == other.doneToday && tips == other.tips && island == other.island && energy == other.energy
        && sameText(accountId, other.accountId) && sameText(ownerId, other.ownerId) && upcoming == other.upcoming
        && habits == other.habits && sameText(captureSpaceId, other.captureSpaceId) && captures == other.captures
        && watchMoreCount == other.watchMoreCount && unscheduled == other.unscheduled
        && watchUnscheduledMoreCount == other.watchUnscheduledMoreCount
        && watchHabitMoreCount == other.watchHabitMoreCount && sameTexts(retiredWatchOwners, other.retiredWatchOwners)
        && actions == other.actions && openMoreCount == other.openMoreCount
        && doneTodayMoreCount == other.doneTodayMoreCount && upcomingMoreCount == other.upcomingMoreCount
        && unscheduledMoreCount == other.unscheduledMoreCount;
}
