#pragma once

#include "api/ai/RecurrencePatch.h"
#include "api/ai/RecurrenceRule.h"
#include "api/records/Assignee.h"
#include "api/records/Patch.h"
#include "api/records/Schedule.h"
#include "api/records/ScheduleSlot.h"
#include "api/schema/Schemas/AiEdit.h"
#include "api/schema/Schemas/AiMoney.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// One change the assistant proposes to an existing item: the words that
// named the item, the items it may mean, the ones picked, and what to change.
struct AssistantEdit {
    // What to change, field by field. A plain field that is absent changes
    // nothing; the times, the whole repeat rule and the schedule can also be
    // cleared, so they are patches.
    struct Changes {
        // The space the request named.
        struct Place {
            QString heard;
            std::optional<QString> spaceId;

            bool operator==(const Place&) const = default;
            static Place fromJson(const QJsonValue& value);
            QJsonValue toJson() const;
        };
        // A file of an assistant chat to attach to the item.
        struct AttachFile {
            QString chatId;
            QString fileId;
            QString name;

            bool operator==(const AttachFile&) const = default;
            static AttachFile fromJson(const QJsonValue& value);
            QJsonValue toJson() const;
        };

        std::optional<QString> title;
        Patch<QDateTime> due;
        Patch<RecurrenceRule> recurrence;
        std::optional<RecurrencePatch> recurrencePatch;
        Patch<QDateTime> remindAt;
        Patch<QDateTime> startAt;
        Patch<Schedule> schedule;
        // Extra slots keyed by date ("yyyy-MM-dd").
        std::optional<QMap<QString, QList<ScheduleSlot>>> scheduleDates;
        std::optional<bool> important;
        std::optional<bool> forFund;
        std::optional<bool> _delete;
        std::optional<Place> place;
        std::optional<bool> done;
        std::optional<QList<QString>> addSteps;
        std::optional<QString> addNotes;
        std::optional<QList<AttachFile>> attachFiles;
        std::optional<QList<Assignee>> assignees;
        // Steps to mark done, by their wording.
        std::optional<QList<QString>> doneSteps;
        // Skip the current occurrence.
        std::optional<bool> skip;
        // Read leniently: a money value that does not read is dropped and the
        // other changes stand.
        std::optional<Components::Schemas::AiMoney> money;

        bool operator==(const Changes&) const = default;
        static Changes fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    QString target;
    QList<Components::Schemas::AiEdit::CandidatesPayloadPayload> candidates;
    // Identifiers of the candidates picked.
    QList<QString> chosen;
    std::optional<QString> hint;
    Changes changes;

    bool operator==(const AssistantEdit&) const = default;
    static AssistantEdit fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
