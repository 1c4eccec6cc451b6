#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The groups of a list by due date: overdue, today, later and no date.
class DueGroup
{
public:
    enum Case { overdue, today, later, someday };

    constexpr DueGroup(Case value) : m_value(value) {}
    constexpr operator Case() const { return m_value; }

    static std::optional<DueGroup> fromRaw(const QString& raw);
    static QList<DueGroup> allCases();

    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The group's title in the current interface language.
    QString title() const;

private:
    Case m_value;
};

constexpr std::array<std::pair<DueGroup::Case, const char*>, 4> wireWords(DueGroup::Case)
{
    return {{{DueGroup::overdue, "overdue"},
             {DueGroup::today, "today"},
             {DueGroup::later, "later"},
             {DueGroup::someday, "someday"}}};
}

inline size_t qHash(DueGroup group, size_t seed = 0)
{
    return ::qHash(int(DueGroup::Case(group)), seed);
}
