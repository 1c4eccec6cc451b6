#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// How far the user has come through onboarding. Step names are shared with
// the service and the screens; they are carried as text.
struct OnboardingState {
    QList<QString> completed;
    // In the service's order.
    QList<QString> pending;
    std::optional<QString> firstSpaceId;
    // Steps that resuming can bring back; an empty list is not an absent one.
    std::optional<QList<QString>> resumable;

    bool operator==(const OnboardingState&) const = default;

    static OnboardingState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
