/*
 * Measures how long tasks have been overdue and turns that time into a stage of decay. One shared
 * test decides which items count, the earliest due date among them gives an age in whole days, and
 * the thresholds map the age to a stage. `ages` does this for many spaces at once by keeping one
 * earliest date per space. The current time is always passed in, so equal arguments give equal
 * results. The speck table is separate from the ages and is built on first use.
 */
#include "ZazorKit/world/IslandAging.h"

#include "api/records/Item.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>

namespace island_aging {

// A true result also promises a due date, and callers dereference `dueAt` on the strength of it.
// An item due exactly at `now` does not count yet.
bool counts(const Item& item, const QDateTime& now)
{
    return item.status == ItemStatus::open && (!item.recurrence || !item.recurrence->forgivesMiss()) && item.dueAt &&
           *item.dueAt < now;
}

// Whole days from `earliest` to now, rounded down; 0 without one.
int daysSince(const std::optional<QDateTime>& earliest, const QDateTime& now)
{
    if (!earliest)
        return 0;
    // These are elapsed periods of 24 hours, not calendar days: 36 hours give 1.5 and so 1, and 23
    // hours across midnight give 0.
    return int(std::floor(double(earliest->msecsTo(now)) / 1000.0 / 86400.0));
}

} // namespace island_aging

QString IslandAging::key(Stage stage)
{
    switch (stage) {
    case Stage::fresh:
        return QStringLiteral("fresh");
    case Stage::wilt:
        return QStringLiteral("wilt");
    case Stage::dust:
        return QStringLiteral("dust");
    case Stage::weeds:
        return QStringLiteral("weeds");
    case Stage::webs:
        return QStringLiteral("webs");
    }
    return QStringLiteral("fresh");
}

IslandAging::Thresholds::Thresholds(const QString& raw)
{
    QList<int> numbers;
    for (const QString& piece : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = piece.toInt(&ok, 10);
        // toInt accepts surrounding blanks; the stored form has none.
        if (ok && piece.trimmed() == piece)
            numbers.append(number);
    }
    // The members already hold their defaults here, so any other count leaves them untouched.
    // "3,x,8,15,40" still works because "x" is dropped, while "3, 8,15,40" loses " 8", is left
    // with three numbers and gives the defaults.
    if (numbers.size() == 4)
        *this = Thresholds(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QString IslandAging::Thresholds::raw() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(wilt).arg(dust).arg(weeds).arg(webs);
}

IslandAging::Stage IslandAging::stage(int age, const Thresholds& thresholds)
{
    if (age >= thresholds.webs)
        return Stage::webs;
    if (age >= thresholds.weeds)
        return Stage::weeds;
    if (age >= thresholds.dust)
        return Stage::dust;
    if (age >= thresholds.wilt)
        return Stage::wilt;
    return Stage::fresh;
}

QList<Item> IslandAging::overdue(const QList<Item>& items, const QDateTime& now)
{
    QList<Item> out;
    for (const Item& item : items) {
        if (island_aging::counts(item, now))
            out.append(item);
    }
    // The stable sort keeps items with the same due date in their input order.
    std::stable_sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return *a.dueAt < *b.dueAt; });
    return out;
}

int IslandAging::age(const QList<Item>& items, const QDateTime& now)
{
    QList<Due> dues;
    for (const Item& item : items)
        dues.append({island_aging::counts(item, now), item.dueAt});
    return age(dues, now);
}

int IslandAging::age(const QList<Due>& dues, const QDateTime& now)
{
    std::optional<QDateTime> earliest;
    for (const Due& entry : dues) {
        if (entry.open && entry.due && *entry.due < now && (!earliest || *entry.due < *earliest))
            earliest = entry.due;
    }
    return island_aging::daysSince(earliest, now);
}

QList<int> IslandAging::ages(const QList<Item>& items, const QStringList& spaceIds, const QDateTime& now)
{
    QHash<QString, qsizetype> indexOf;
    // Runs backwards so that for a repeated id the first position is inserted last and stays. The
    // dates gather at that position, and the output loop looks it up again, so every repeat gets
    // the same age.
    for (qsizetype i = spaceIds.size() - 1; i >= 0; --i)
        indexOf.insert(spaceIds.at(i), i);
    QList<std::optional<QDateTime>> earliest(spaceIds.size());
    for (const Item& item : items) {
        const auto found = indexOf.constFind(item.spaceId);
        if (found == indexOf.cend() || !island_aging::counts(item, now))
            continue;
        std::optional<QDateTime>& first = earliest[*found];
        if (!first || *item.dueAt < *first)
            first = item.dueAt;
    }
    QList<int> out;
    out.reserve(spaceIds.size());
    for (const QString& id : spaceIds)
        out.append(island_aging::daysSince(earliest.at(indexOf.value(id)), now));
    return out;
}

std::optional<IslandAging::Stage> IslandAging::stageFromRaw(int raw)
{
    if (raw < 0 || raw > 4)
        return std::nullopt;
    return Stage(raw);
}

const QList<IslandAging::Speck>& IslandAging::dustSpecks()
{
    // A 32-bit xorshift (13, 17, 5) seeded with 77; built once, thread-safe
    // by the static's own guard.
    static const QList<Speck> table = [] {
        // The state must not start at zero, because the shifts and xors would then yield zero for
        // ever. Dividing by 2 to the power of 32 keeps each draw below 1. Changing the seed, the
        // shifts or the number of draws per speck changes the table.
        quint32 state = 77;
        const auto draw = [&state] {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return double(state) / 4294967296.0;
        };
        QList<Speck> specks;
        for (int i = 0; i < 60; ++i) {
            const double a = draw();
            const double b = draw();
            const double c = draw();
            specks.append({a, b, c});
        }
        return specks;
    }();
    return table;
}
