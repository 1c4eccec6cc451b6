/*
 * Checks a changed step list against the account's limits and converts those limits from and to
 * JSON. issue() compares the count first, then the title lengths, and asks the item_limits helpers
 * whether an over-long title was already there.
 */
#include "api/items/ItemLimits.h"

#include "api/client/Json.h"

#include <algorithm>

namespace item_limits {

// Titles are the same when they are canonically equivalent, however each
// was composed.
bool sameTitle(const QString& a, const QString& b)
{
    // The plain comparison settles identical strings without normalizing; form D then makes a
    // composed é equal to e with a combining accent.
    return a == b || a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

bool keepsOldTitle(const ItemStep& step, const QList<ItemStep>& previous)
{
    return std::any_of(previous.begin(), previous.end(),
                       [&](const ItemStep& old) { return old.id == step.id && sameTitle(old.title, step.title); });
}

}  // namespace item_limits

std::optional<ItemLimits::Issue> ItemLimits::issue(const QList<ItemStep>& next, const QList<ItemStep>& previous) const
{
    // With maxSteps 50 and 60 steps held now, 60 pass and 61 do not; a new item gets 50.
    if (next.size() > std::max<qint64>(maxSteps, previous.size()))
        return Issue::count(maxSteps);
    for (const ItemStep& step : next) {
        if (step.title.size() > maxStepTitleLength && !item_limits::keepsOldTitle(step, previous))
            return Issue::titleLength(maxStepTitleLength);
    }
    return std::nullopt;
}

ItemLimits ItemLimits::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemLimits"));
    return {r.integer("maxSteps"), r.integer("maxStepTitleLength")};
}

QJsonValue ItemLimits::toJson() const
{
    return JsonWriter().set("maxSteps", maxSteps).set("maxStepTitleLength", maxStepTitleLength);
}
