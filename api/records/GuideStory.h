/*
 * Holds a guide story with its steps as plain comparable values, and pairs each status with its
 * word in JSON.
 */
#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// One story of the guide: a short series of steps with a reward.
struct GuideStory {
    // available -> (start) -> active -> ready -> (claim) -> done.
    enum class Status { available, active, ready, done };

    struct Step {
        QString text;
        qint64 goal = 0;
        qint64 progress = 0;
        // Carried as sent and not worked out from the counts: a step with goal 3, progress 3 and
        // `done` false stays not done.
        bool done = false;

        bool operator==(const Step&) const = default;

        static Step fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    QString id;
    QString title;
    QString description;
    qint64 reward = 0;
    Status status = Status::available;
    QList<Step> steps;

    bool operator==(const GuideStory&) const = default;

    static GuideStory fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

// The unnamed argument only picks the overload by its type. Raise the size along with the entries:
// a size of 5 with four entries would add a pair of `available` and a null pointer.
constexpr std::array<std::pair<GuideStory::Status, const char*>, 4> wireWords(GuideStory::Status)
{
    return {{{GuideStory::Status::available, "available"},
             {GuideStory::Status::active, "active"},
             {GuideStory::Status::ready, "ready"},
             {GuideStory::Status::done, "done"}}};
}
