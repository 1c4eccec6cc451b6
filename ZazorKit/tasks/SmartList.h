#pragma once

#include "api/records/Item.h"
#include "api/records/WireWords.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The six built-in views over the items of all of the user's spaces.
// Archived items count as not done.
class SmartList
{
public:
    enum Case { important, planned, unscheduled, assignedToMe, all, done };

    constexpr SmartList(Case value) : m_value(value) {}
    constexpr operator Case() const { return m_value; }

    static std::optional<SmartList> fromRaw(const QString& raw);
    static QList<SmartList> allCases();

    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The list's title in the current interface language.
    QString title() const;
    // The name of the list's symbol.
    QString systemImage() const;

    // Whether the item belongs to the list's open part; `me` is the
    // signed-in user.
    bool matches(const Item& item, const std::optional<QString>& me) const;
    // The matching items in the list's display order.
    QList<Item> apply(const QList<Item>& items, const std::optional<QString>& me) const;
    // The list's section of done items, most recently completed first.
    QList<Item> completed(const QList<Item>& items, const std::optional<QString>& me) const;
    // Planned: by due date; done: most recently completed first; else as given.
    QList<Item> sort(const QList<Item>& items) const;

private:
    Case m_value;
};

constexpr std::array<std::pair<SmartList::Case, const char*>, 6> wireWords(SmartList::Case)
{
    return {{{SmartList::important, "important"},
             {SmartList::planned, "planned"},
             {SmartList::unscheduled, "unscheduled"},
             {SmartList::assignedToMe, "assignedToMe"},
             {SmartList::all, "all"},
             {SmartList::done, "done"}}};
}

inline size_t qHash(SmartList list, size_t seed = 0)
{
    return ::qHash(int(SmartList::Case(list)), seed);
}
