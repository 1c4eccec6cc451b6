#pragma once

#include "api/records/LookImage.h"
#include "api/records/LookSlot.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The picture of a space or a circle: an uploaded banner and thumbnail, each
// shown in place of the standard drawing that `preset` names.
struct Look {
    std::optional<QString> preset{};
    std::optional<LookImage> banner{};
    std::optional<LookImage> thumb{};

    // The picture in `slot`, absent when that picture is.
    std::optional<LookImage> image(LookSlot slot) const { return slot == LookSlot::banner ? banner : thumb; }

    bool operator==(const Look&) const = default;

    static Look fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
