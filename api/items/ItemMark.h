#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// What happened to one occurrence of a recurring item. Declared outside
// ItemMark so that the client's header can name it without the record.
enum class ItemMarkOutcome { done, skipped, missed, current, planned, none, unknown };

constexpr std::array<std::pair<ItemMarkOutcome, const char*>, 7> wireWords(ItemMarkOutcome)
{
    return {{{ItemMarkOutcome::done, "done"},
             {ItemMarkOutcome::skipped, "skipped"},
             {ItemMarkOutcome::missed, "missed"},
             {ItemMarkOutcome::current, "current"},
             {ItemMarkOutcome::planned, "planned"},
             {ItemMarkOutcome::none, "none"},
             {ItemMarkOutcome::unknown, "unknown"}}};
}

// The mark of one occurrence of a recurring item. An outcome word this
// client does not know reads as `unknown`, so a newer service never breaks
// the list of marks.
struct ItemMark {
    using Outcome = ItemMarkOutcome;

    // The occurrence the mark belongs to.
    QDateTime at{};
    Outcome outcome = Outcome::unknown;
    // The user who set the mark.
    std::optional<QString> by{};
    // Where the mark came from; "mark" for one a user set by hand.
    std::optional<QString> source{};

    // Only a mark set by hand can be taken back, and never the current occurrence's.
    bool canClear() const;

    bool operator==(const ItemMark&) const = default;

    static ItemMark fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const ItemMark& mark, size_t seed = 0);
