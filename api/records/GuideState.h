#pragma once

#include "api/records/GuideStory.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

// The guide as a whole: whether it is on, and its stories in the service's order.
struct GuideState {
    bool enabled = false;
    QList<GuideStory> stories;

    bool operator==(const GuideState&) const = default;

    static GuideState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
