#pragma once

#include "api/records/Item.h"
#include "api/records/WireWords.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The service's answer for one pushed sync mutation. A status word outside
// the four fails the whole answer, so that the pusher leaves its whole batch
// queued (no later mutation is settled before an earlier one).
struct SyncMutationResult {
    enum class Status { applied, merged, dropped, rejected };

    QString mutationId{};
    Status status = Status::applied;
    // The item as the service now holds it.
    std::optional<Item> item{};
    // Fields whose change the service did not keep (with `merged`).
    std::optional<QStringList> rejectedFields{};
    // A lower snake case reason word, e.g. "not_found", "steps_too_many".
    std::optional<QString> code{};
    std::optional<QString> message{};
    // The limit a rejection refers to (a number of steps or a title length).
    std::optional<qint64> limit{};

    // Whether this result is the service's verdict on `mutationId`.
    bool answers(const QString& mutationId) const { return this->mutationId == mutationId; }

    bool operator==(const SyncMutationResult&) const = default;

    static SyncMutationResult fromJson(const QJsonValue& value);
};

constexpr std::array<std::pair<SyncMutationResult::Status, const char*>, 4> wireWords(SyncMutationResult::Status)
{
    return {{{SyncMutationResult::Status::applied, "applied"},
             {SyncMutationResult::Status::merged, "merged"},
             {SyncMutationResult::Status::dropped, "dropped"},
             {SyncMutationResult::Status::rejected, "rejected"}}};
}
