#pragma once

#include "api/records/Assignee.h"
#include "api/records/Attachment.h"
#include "api/records/ItemDelegation.h"
#include "api/records/ItemPlace.h"
#include "api/records/ItemRotation.h"
#include "api/records/ItemStatus.h"
#include "api/records/ItemStep.h"
#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The editable part of an existing item, handed to the edit of
// Item::modified() and made nowhere else. It has no JSON form: the change
// itself travels as a mutation or an ItemPatch.
struct ItemDraft {
    std::optional<QString> order{};
    QString spaceId{};
    QString title{};
    std::optional<QString> notes{};
    ItemStatus status = ItemStatus::open;
    std::optional<QString> assigneeId{};
    std::optional<QList<Assignee>> assignees{};
    std::optional<QList<Attachment>> attachments{};
    std::optional<QDateTime> startAt{};
    std::optional<QDateTime> dueAt{};
    std::optional<QDateTime> remindAt{};
    std::optional<Recurrence> recurrence{};
    std::optional<Schedule> schedule{};
    std::optional<bool> important{};
    std::optional<QList<ItemStep>> steps{};
    std::optional<QDateTime> completedAt{};
    std::optional<ItemPlace> place{};
    std::optional<ItemDelegation> delegation{};
    std::optional<ItemRotation> rotation{};
};
