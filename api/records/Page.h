#pragma once

#include "api/client/Json.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One page of a cursor-paged list: its elements in the service's order and
// the cursor of the next page, absent on the last one.
template <class T> struct Page {
    QList<T> items{};
    std::optional<QString> nextCursor{};

    static Page fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Page"));
        return {r.list<T>("items"), r.optString("nextCursor")};
    }
    QJsonValue toJson() const { return JsonWriter().set("items", items).set("nextCursor", nextCursor); }
};
