/*
 * Converts a note of who is editing an item; a given field must be one of the EditingField words.
 */
#include "api/records/Editor.h"

#include "api/client/Json.h"

Editor Editor::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Editor"));
    return {r.string("userId"), r.string("name"), r.optWord("field", fromRaw<EditingField>), r.date("since")};
}

QJsonValue Editor::toJson() const
{
    return JsonWriter().set("userId", userId).set("name", name).set("field", field).set("since", since);
}
