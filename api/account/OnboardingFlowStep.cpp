/*
 * Converts one onboarding step between JSON and its struct, using the same nine keys in both
 * directions.
 */
#include "api/account/OnboardingFlowStep.h"

#include "api/client/Json.h"

OnboardingFlowStep OnboardingFlowStep::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("OnboardingFlowStep"));
    // Filled by position, so the reads must follow the member order; the first four are required,
    // the rest may be absent.
    return {r.string("id"),         r.string("kind"),        r.string("phase"),
            r.string("state"),      r.optString("title"),    r.optString("body"),
            r.optList<QString>("examples"), r.optString("imageUrl"), r.optString("videoUrl")};
}

QJsonValue OnboardingFlowStep::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("kind", kind)
        .set("phase", phase)
        .set("state", state)
        .set("title", title)
        .set("body", body)
        .set("examples", examples)
        .set("imageUrl", imageUrl)
        .set("videoUrl", videoUrl);
}
