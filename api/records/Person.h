#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/Mood.h"
#include "api/records/PersonKind.h"
#include "api/records/PetTraits.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One member of a circle's household as the service keeps it: an adult, a
// child or a pet, with or without an account of their own. Persons come only
// from the service's answers.
struct Person {
    QString id;
    QString circleId;
    PersonKind kind = PersonKind::adult;
    QString name;
    // Kept as the service stores it; never parsed here.
    std::optional<QString> birthday;
    std::optional<QString> notes;
    std::optional<QString> linkedUserId;
    std::optional<AvatarTraits> avatar;
    std::optional<PetTraits> pet;
    std::optional<Mood> mood;
    std::optional<PresenceMode> mode;
    std::optional<QDateTime> modeUntil;

    // A linked account, even one whose id is empty text.
    bool hasAccount() const { return linkedUserId.has_value(); }

    bool operator==(const Person&) const = default;

    static Person fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
