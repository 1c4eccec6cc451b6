/*
 * Picks and orders the user's items for the built-in lists. apply() filters with matches() and
 * then hands the survivors to sort(), while completed() walks the same input separately to build
 * the done section under a list. The two paths share the assignment check and the newest-first
 * sort, so a change to either helper shows in both. Nothing is cached: the caller passes the items
 * and the signed-in user on each call.
 */
#include "ZazorKit/tasks/SmartList.h"

#include "l10n/generated/Smart.h"

#include <algorithm>

namespace smart_list {

// Most recently completed first; no completion time goes last.
QList<Item> byCompletionDescending(QList<Item> items)
{
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // When both times are missing this returns false both ways round, so the two items count
        // as equal and keep their input order; std::stable_sort needs such a consistent ordering.
        if (!a.completedAt || !b.completedAt)
            return a.completedAt.has_value() && !b.completedAt.has_value();
        return *a.completedAt > *b.completedAt;
    });
    return items;
}

bool assignedTo(const Item& item, const std::optional<QString>& me)
{
    // With nobody signed in the answer is false, so the assigned list comes out empty and the
    // absent id is not dereferenced.
    return me && item.isAssigned(*me);
}

} // namespace smart_list

std::optional<SmartList> SmartList::fromRaw(const QString& raw)
{
    const auto value = ::fromRaw<Case>(raw);
    return value ? std::optional<SmartList>(*value) : std::nullopt;
}

QList<SmartList> SmartList::allCases()
{
    QList<SmartList> cases;
    for (Case value : ::allCases<Case>())
        cases.append(value);
    return cases;
}

QString SmartList::rawValue() const
{
    return toRaw(m_value);
}

QString SmartList::title() const
{
    switch (m_value) {
    case important: return L10n::Smart::important();
    case planned: return L10n::Smart::planned();
    case unscheduled: return L10n::Smart::unscheduled();
    case assignedToMe: return L10n::Smart::assigned();
    case all: return L10n::Smart::all();
    case done: return L10n::Smart::done();
    }
    return {};
}

QString SmartList::systemImage() const
{
    switch (m_value) {
    case important: return QStringLiteral("star");
    case planned: return QStringLiteral("calendar");
    case unscheduled: return QStringLiteral("tray");
    case assignedToMe: return QStringLiteral("person");
    case all: return QStringLiteral("infinity");
    case done: return QStringLiteral("checkmark.circle");
    }
    return {};
}

bool SmartList::matches(const Item& item, const std::optional<QString>& me) const
{
    const bool open = !item.isDone();
    switch (m_value) {
    case important: return open && item.isImportant();
    case planned: return open && item.dueAt.has_value();
    case unscheduled:
        // An item with a schedule or a recurrence base but no due date is in neither this list nor
        // the planned one; while open it still shows under all.
        return open && item.type == ItemType::task && !item.dueAt && !item.recurrenceBase
               && !item.schedule;
    case assignedToMe: return open && smart_list::assignedTo(item, me);
    case all: return open;
    case done: return item.isDone();
    }
    return false;
}

QList<Item> SmartList::sort(const QList<Item>& items) const
{
    if (m_value == done)
        return smart_list::byCompletionDescending(items);
    if (m_value != planned)
        return items;
    QList<Item> result = items;
    std::stable_sort(result.begin(), result.end(), [](const Item& a, const Item& b) {
        // apply() passes no undated items here, since matches() demands a due date for planned,
        // but sort() can also be called directly and then puts them last.
        if (!a.dueAt || !b.dueAt)
            return a.dueAt.has_value() && !b.dueAt.has_value();
        return *a.dueAt < *b.dueAt;
    });
    return result;
}

QList<Item> SmartList::apply(const QList<Item>& items, const std::optional<QString>& me) const
{
    QList<Item> matching;
    for (const Item& item : items) {
        if (matches(item, me))
            matching.append(item);
    }
    return sort(matching);
}

QList<Item> SmartList::completed(const QList<Item>& items, const std::optional<QString>& me) const
{
    QList<Item> section;
    for (const Item& item : items) {
        if (!item.isDone())
            continue;
        bool belongs = false;
        switch (m_value) {
        case important: belongs = item.isImportant(); break;
        case planned: belongs = item.dueAt.has_value(); break;
        case assignedToMe: belongs = smart_list::assignedTo(item, me); break;
        case all: belongs = true; break;
        // The done list already shows its items through apply(), so a section here would repeat
        // them; unscheduled has no done section either.
        case unscheduled:
        case done: belongs = false; break;
        }
        if (belongs)
            section.append(item);
    }
    return smart_list::byCompletionDescending(section);
}
