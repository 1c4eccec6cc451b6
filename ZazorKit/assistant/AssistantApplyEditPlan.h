#pragma once

#include "api/items/SyncMutationsFields.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace AssistantApply {

// What one assistant edit does to one item: a patch of its plain fields and
// the actions a patch cannot express. Whoever applies it deletes the item
// when `remove` is set and does nothing else then.
struct EditPlan {
    struct Attach {
        QString chatId;
        QString fileId;
    };

    SyncMutations::Fields fields{};
    QList<QString> addSteps{};
    // Each at most once.
    QList<QString> doneStepIds{};
    // true completes, false reopens, none leaves the state.
    std::optional<bool> complete{};
    bool remove = false;
    QList<Attach> attach{};
    // The occurrence of a repeating item to skip.
    std::optional<QDateTime> skip{};

    // The field patch and the attachments' chats take no part.
    bool operator==(const EditPlan& other) const;
};

}  // namespace AssistantApply
