/*
 * Writes the step and its optional arguments as one JSON object.
 */
#include "api/account/MergeBody.h"

#include "api/client/Json.h"

QJsonValue MergeBody::toJson() const
{
    return JsonWriter().set("action", action).set("id", id).set("code", code).set("proof", proof);
}
