#pragma once

#include "api/records/CircleRole.h"
#include "api/records/PersonKind.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// What an invited person sees before joining. Screens judge it by `valid`,
// not by comparing `expiresAt` with the clock.
struct InvitePreview {
    QString circleName;
    // In the vocabulary of FamilyCircle::kind.
    QString circleKind;
    CircleRole role = CircleRole::member;
    QString invitedByName;
    // Set when the invitation stands for a person of the circle without an account.
    std::optional<QString> personName;
    std::optional<PersonKind> personKind;
    QDateTime expiresAt;
    bool valid = false;
    std::optional<QString> spaceId;
    std::optional<QString> spaceName;

    bool operator==(const InvitePreview&) const = default;

    static InvitePreview fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
