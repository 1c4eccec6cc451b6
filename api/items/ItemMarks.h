#pragma once

#include "api/items/ItemCourse.h"
#include "api/items/ItemMark.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

#include <optional>

// The marks of a recurring item in a span of time, with the item's course and
// the counts of done and skipped occurrences.
struct ItemMarks {
    QList<ItemMark> marks{};
    std::optional<ItemCourse> course{};
    qint64 done = 0;
    qint64 skipped = 0;

    bool operator==(const ItemMarks&) const = default;

    static ItemMarks fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
