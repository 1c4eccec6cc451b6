/*
 * Builds a one-key object, encoding the optional before set receives it.
 */
#include "api/finance/GoalMoneyPatch.h"

#include "api/client/JsonWriter.h"

QJsonValue GoalMoneyPatch::toJson() const
{
    return JsonWriter().set("money", JsonWriter::encode(money));
}
