/*
 * Converts onboarding progress to and from JSON, with step names passed through as plain text.
 */
#include "api/records/OnboardingState.h"

#include "api/client/Json.h"

OnboardingState OnboardingState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("OnboardingState"));
    // Completed and pending are both string lists matched by position, so their order must follow
    // the declaration.
    return {r.list<QString>("completed"), r.list<QString>("pending"), r.optString("firstSpaceId"),
            r.optList<QString>("resumable")};
}

QJsonValue OnboardingState::toJson() const
{
    return JsonWriter()
        .set("completed", completed)
        .set("pending", pending)
        .set("firstSpaceId", firstSpaceId)
        .set("resumable", resumable);
}
