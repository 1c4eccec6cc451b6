/*
 * Turns the kind and reason of an energy operation into a catalogue key and its label, and works
 * out how far a balance rose. reasonLabel goes through reasonKey, which tries the exact table
 * first, then the reason's family, then the kind. The constant table is the only state, built on
 * the first call.
 */
#include "ZazorKit/finance/EnergyFlow.h"

#include "l10n/engine/L10n.h"

namespace EnergyFlow {

const QMap<QString, QString>& reasons()
{
    static const QMap<QString, QString> table{
        {QStringLiteral("task:item.done"), QStringLiteral("itemDone")},
        {QStringLiteral("task:assignment.done"), QStringLiteral("assignmentDone")},
        {QStringLiteral("task:steps.started"), QStringLiteral("stepsStarted")},
        {QStringLiteral("task:guest.registered"), QStringLiteral("guestRegistered")},
        {QStringLiteral("task:circle.registered"), QStringLiteral("circleRegistered")},
        {QStringLiteral("task:island.cleaned"), QStringLiteral("islandCleaned")},
        {QStringLiteral("task:habit.day_ok"), QStringLiteral("habitDayOk")},
        {QStringLiteral("task:habit.changed"), QStringLiteral("habitChanged")},
        {QStringLiteral("task:habit.day_slip"), QStringLiteral("habitDaySlip")},
        {QStringLiteral("task:habit.week_in_limit"), QStringLiteral("habitWeek")},
        {QStringLiteral("task:goal.reached"), QStringLiteral("goalReached")},
        {QStringLiteral("task:undo"), QStringLiteral("undo")},
        {QStringLiteral("task:deleted"), QStringLiteral("deleted")}};
    return table;
}

QString reasonKey(Components::Schemas::EnergyOpKind kind, const std::optional<QString>& reason)
{
    const QString prefix = QStringLiteral("energy.reasons.");
    // A missing reason becomes empty text, which matches no table entry and no family, so the kind
    // decides.
    const QString text = reason.value_or(QString());
    const auto known = reasons().constFind(text);
    if (known != reasons().cend())
        return prefix + *known;
    for (const char* family : {"daily", "feedback", "guide"}) {
        // The colon is part of the test: "daily:x" gives "energy.reasons.daily", while "dailyx"
        // falls through to the kind.
        if (text.startsWith(QLatin1String(family) + u':'))
            return prefix + QLatin1String(family);
    }
    return prefix + toRaw(kind);
}

QString reasonLabel(const Components::Schemas::MyEnergyEntry& entry)
{
    return L10n::string(reasonKey(entry.kind, entry.reason));
}

qint64 gain(std::optional<qint64> previous, std::optional<qint64> next)
{
    // The result is never negative: 5 to 8 gives 3, 8 to 5 gives 0.
    if (!previous || !next || *next <= *previous)
        return 0;
    return *next - *previous;
}

}  // namespace EnergyFlow
