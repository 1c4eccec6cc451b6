#pragma once

#include "api/records/Assignee.h"
#include "api/records/Attachment.h"
#include "api/records/CalendarEdit.h"
#include "api/records/ItemDelegation.h"
#include "api/records/ItemPlace.h"
#include "api/records/ItemRotation.h"
#include "api/records/ItemScene.h"
#include "api/records/ItemSpot.h"
#include "api/records/ItemStatus.h"
#include "api/records/ItemStep.h"
#include "api/records/ItemType.h"
#include "api/records/Recurrence.h"
#include "api/records/RecurrenceBase.h"
#include "api/records/Schedule.h"
#include "api/records/SharedOptional.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

struct ItemDraft;

// One task, shopping entry, event, wish or note on a space. The local store
// keeps items in this JSON form, so its keys and value forms are a stored
// format. Identified by `id`; equal only when every field is equal.
//
// Build one with designated initialisers in field order; `order`, `goalId`,
// `spot`, `place`, `delegation` and `rotation` are assigned afterwards when
// needed. Local edits go through modified(). The large fields an item
// seldom sets are shared between copies (SharedOptional), so that a copy of
// a long list copies little more than each item's text and times.
struct Item {
    std::optional<QString> order{};
    std::optional<QString> goalId{};
    QString id{};
    QString spaceId{};
    ItemType type = ItemType::task;
    QString title{};
    std::optional<QString> notes{};
    ItemStatus status = ItemStatus::open;
    // One assigned user; stands for the list when `assignees` is absent or empty.
    std::optional<QString> assigneeId{};
    SharedOptional<QList<Assignee>> assignees{};
    SharedOptional<QList<Attachment>> attachments{};
    std::optional<QString> personId{};
    std::optional<QDateTime> startAt{};
    std::optional<QDateTime> dueAt{};
    std::optional<QDateTime> remindAt{};
    SharedOptional<Recurrence> recurrence{};
    SharedOptional<RecurrenceBase> recurrenceBase{};
    SharedOptional<QList<CalendarEdit>> calendarEdits{};
    SharedOptional<Schedule> schedule{};
    std::optional<bool> important{};
    SharedOptional<QList<ItemStep>> steps{};
    std::optional<qint64> completedCount{};
    std::optional<bool> forFund{};
    SharedOptional<ItemScene> scene{};
    SharedOptional<ItemSpot> spot{};
    SharedOptional<ItemPlace> place{};
    SharedOptional<ItemDelegation> delegation{};
    SharedOptional<ItemRotation> rotation{};
    std::optional<QDateTime> completedAt{};
    std::optional<QString> completedBy{};
    QString createdBy{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    qint64 version = 0;

    bool isDone() const { return status == ItemStatus::done; }
    bool isImportant() const { return important.value_or(false); }
    QList<ItemStep> allSteps() const { return steps.value_or(QList<ItemStep>()); }
    QList<Attachment> allAttachments() const { return attachments.value_or(QList<Attachment>()); }

    // The list when it holds anyone, else the single `assigneeId` as a user.
    QList<Assignee> allAssignees() const;
    // The users among allAssignees(), in order, duplicates kept.
    QStringList assignedUserIds() const;
    // Who is reminded: the assigned users, else the creator.
    QStringList reminderRecipients() const;
    bool isAssigned(const QString& userId) const;
    // Whether the item is the user's business: assigned to them; or assigned
    // to nobody; or, when only persons are assigned, created by them.
    bool concerns(const QString& userId) const;

    // `list` with `assignee` removed where present, else appended, capped at
    // Assignee::limit entries.
    static QList<Assignee> toggling(const Assignee& assignee, const QList<Assignee>& list);

    // A copy with `edit` applied to its editable fields (see ItemDraft). When
    // the timing (dueAt, startAt, recurrence, schedule) changes, the series
    // anchor and the calendar edits are dropped, as they belonged to the old
    // timing; updatedAt and version never move here.
    Item modified(const std::function<void(ItemDraft&)>& edit) const;

    bool operator==(const Item&) const = default;

    static Item fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

// Every field moves as its bytes do (Qt's texts, dates, lists and shared
// pointers, and optionals of them): a long list of items grows, shrinks and
// opens a gap by moving its memory, not each item in turn.
static_assert(QTypeInfo<QString>::isRelocatable && QTypeInfo<QDateTime>::isRelocatable
              && QTypeInfo<QList<Assignee>>::isRelocatable);
Q_DECLARE_TYPEINFO(Item, Q_RELOCATABLE_TYPE);
