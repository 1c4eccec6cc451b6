#pragma once

#include "api/account/OnboardingFlowStep.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The onboarding flow the service composed for the user: ordered steps in a
// "start" and a "later" phase. Every field is required in JSON.
struct OnboardingFlowState {
    qint64 schemaVersion = 1;
    // The published version of the flow; sent back with every decision.
    QString revision;
    // Whether this client can show the flow.
    bool compatible = false;
    bool aiReady = false;
    bool finished = false;
    QList<OnboardingFlowStep> screens;

    // The step kinds this client shows, in the order sent to the service.
    static const QStringList& kinds();

    // The first pending "start" step of a shown kind.
    std::optional<OnboardingFlowStep> firstPending() const;
    // The names of the "later" steps not done yet: "name" for the profile
    // name, the kind for country, avatar and circle, the id of an info step.
    QStringList laterSteps() const;

    bool operator==(const OnboardingFlowState&) const = default;

    static OnboardingFlowState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
