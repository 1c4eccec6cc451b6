#pragma once

#include "api/records/AvatarAccessory.h"
#include "api/records/AvatarAge.h"
#include "api/records/AvatarAnimal.h"
#include "api/records/AvatarHair.h"
#include "api/records/AvatarOutfit.h"
#include "api/records/AvatarStyle.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// A drawn avatar figure: a few enumerated parts and three colour texts
// ("#F6D3B5"). Neither the colours nor which parts suit which style are
// checked here; the avatar catalogue normalises them.
struct AvatarTraits {
    qint64 v = 1;
    AvatarStyle style = AvatarStyle::human;
    AvatarAge age = AvatarAge::adult;
    std::optional<AvatarHair> hair;
    std::optional<AvatarAnimal> animal;
    AvatarAccessory accessory = AvatarAccessory::none;
    QString skin;
    std::optional<QString> hairColor;
    QString top;
    // Read leniently: a missing, null, non-text or unknown outfit is none.
    std::optional<AvatarOutfit> outfit;

    bool operator==(const AvatarTraits&) const = default;

    static AvatarTraits fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
