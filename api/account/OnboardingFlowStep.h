#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One step of the service's onboarding flow. Its JSON form is also kept in
// the local store, so writing and reading it back gives an equal value.
struct OnboardingFlowStep {
    QString id;
    // What the step shows; see OnboardingFlowState::kinds.
    QString kind;
    // "start" or "later".
    QString phase;
    // "pending" until answered, then the decision ("done", "deferred", ...).
    QString state;
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QList<QString>> examples;
    std::optional<QString> imageUrl;
    std::optional<QString> videoUrl;

    bool operator==(const OnboardingFlowStep&) const = default;

    static OnboardingFlowStep fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
