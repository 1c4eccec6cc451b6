/*
 * Maps each due-date group to its raw word and back through the wireWords table beside the class,
 * and to its localised title.
 */
#include "ZazorKit/tasks/DueGroup.h"

#include "l10n/generated/DueGroup.h"

std::optional<DueGroup> DueGroup::fromRaw(const QString& raw)
{
    const auto value = ::fromRaw<Case>(raw);
    // An unknown word gives nothing, so the caller must pick its own default.
    return value ? std::optional<DueGroup>(*value) : std::nullopt;
}

QList<DueGroup> DueGroup::allCases()
{
    QList<DueGroup> cases;
    for (Case value : ::allCases<Case>())
        cases.append(value);
    return cases;
}

QString DueGroup::rawValue() const
{
    return toRaw(m_value);
}

QString DueGroup::title() const
{
    switch (m_value) {
    case overdue: return L10n::DueGroup::overdue();
    case today: return L10n::DueGroup::today();
    case later: return L10n::DueGroup::later();
    case someday: return L10n::DueGroup::someday();
    }
    return {};
}
