#pragma once

#include "api/records/ItemStep.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

#include <optional>

// The account's limits on an item's steps, and the check a changed step list
// must pass before it is saved.
struct ItemLimits {
    // The first limit a step list breaks, with that limit.
    struct Issue {
        enum class Kind { count, titleLength };

        Kind kind = Kind::count;
        qint64 limit = 0;

        static Issue count(qint64 maxSteps) { return {Kind::count, maxSteps}; }
        static Issue titleLength(qint64 maxTitleLength) { return {Kind::titleLength, maxTitleLength}; }

        bool operator==(const Issue&) const = default;
    };

    qint64 maxSteps = 0;
    // Counted in UTF-16 code units.
    qint64 maxStepTitleLength = 0;

    // Checks `next` against the limits, given the list the item has now
    // (empty for a new item). A list already over a limit may keep what it
    // has: it may stay as long or shrink, and a step may keep an over-long
    // title as long as neither its id nor its title changes. The count is
    // checked first; only the first offending step is reported.
    std::optional<Issue> issue(const QList<ItemStep>& next, const QList<ItemStep>& previous) const;

    bool operator==(const ItemLimits&) const = default;

    static ItemLimits fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
