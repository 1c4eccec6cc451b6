#pragma once

#include "api/records/Recurrence.h"
#include "api/schema/Schemas/AiAssignee.h"
#include "api/schema/Schemas/AiDraft.h"
#include "api/schema/Schemas/Schedule.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The task drafts the service found in free text, and whether a language
// model or the service's own rules made them (and, for rules, why). Read from
// the keys of the answer object itself; its other keys belong to other records.
struct AiDraftsResult {
    // One task draft with everything the text said about the task.
    struct Draft {
        // How a draft repeats: the keys of Recurrence in a looser form. `freq`
        // is any word and a missing `interval` stays absent; `restartEvery`
        // is a real Recurrence::Period and fails on a frequency it lacks.
        struct Repeat {
            QString freq;
            std::optional<QList<qint64>> byWeekday;
            std::optional<qint64> interval;
            std::optional<QDateTime> until;
            std::optional<qint64> count;
            std::optional<Recurrence::Period> restartEvery;
            std::optional<QDateTime> start;
            std::optional<QString> missed;
            std::optional<QString> tz;

            bool operator==(const Repeat&) const = default;

            static Repeat fromJson(const QJsonValue& value);
            QJsonValue toJson() const;
        };

        QString title;
        std::optional<QDateTime> due;
        std::optional<Repeat> recurrence;
        // The piece of the input text the draft was made from.
        QString source;
        std::optional<QString> notes;
        std::optional<QList<QString>> steps;
        std::optional<QDateTime> remindAt;
        std::optional<QDateTime> startAt;
        std::optional<Components::Schemas::Schedule> schedule;
        std::optional<bool> important;
        std::optional<bool> forFund;
        // The model is not sure of this draft; the user should look closely.
        std::optional<bool> unsure;
        std::optional<QList<Components::Schemas::AiAssignee>> assignees;
        // Names heard that match no one in the user's circles.
        std::optional<QList<QString>> whoMissing;
        std::optional<Components::Schemas::AiDraft::PlacePayload> place;

        bool operator==(const Draft&) const = default;

        static Draft fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // "model" or "rules"; other words read unchanged.
    QString by;
    QList<Draft> drafts;
    std::optional<QString> model;
    // The chosen model gave no usable answer and rules parsed the text.
    bool fellBack = false;
    // The user's request limit was reached and no model was called.
    bool limited = false;
    // Why the safety check kept a model's answer from use: "consent_required",
    // "unavailable", "blocked"; other words read unchanged.
    std::optional<QString> moderation;

    bool operator==(const AiDraftsResult&) const = default;

    static AiDraftsResult fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
