/*
 * Reads an onboarding flow from JSON, writes it back, and picks out the steps that still need
 * attention. Both queries walk `screens` in stored order without changing it, so the order
 * received decides which step comes first. A step whose kind is not known here is passed over
 * instead of failing the whole flow.
 */
#include "api/account/OnboardingFlowState.h"

#include "api/client/Json.h"

const QStringList& OnboardingFlowState::kinds()
{
    static const QStringList list{QStringLiteral("ai_offer"), QStringLiteral("first_request"),
                                  QStringLiteral("profile_name"), QStringLiteral("country"),
                                  QStringLiteral("avatar"), QStringLiteral("circle"), QStringLiteral("info")};
    return list;
}

std::optional<OnboardingFlowStep> OnboardingFlowState::firstPending() const
{
    for (const OnboardingFlowStep& step : screens) {
        // With a done "country", a pending step of an unknown kind and a pending "avatar", all in
        // "start", the result is "avatar".
        if (step.phase == QLatin1String("start") && step.state == QLatin1String("pending") && kinds().contains(step.kind))
            return step;
    }
    return std::nullopt;
}

QStringList OnboardingFlowState::laterSteps() const
{
    QStringList names;
    for (const OnboardingFlowStep& step : screens) {
        // A "deferred" step still counts as open; "done" is the one state that drops it.
        if (step.phase != QLatin1String("later") || step.state == QLatin1String("done"))
            continue;
        if (step.kind == QLatin1String("profile_name"))
            names.append(QStringLiteral("name"));
        else if (step.kind == QLatin1String("country") || step.kind == QLatin1String("avatar")
                 || step.kind == QLatin1String("circle"))
            names.append(step.kind);
        else if (step.kind == QLatin1String("info"))
            names.append(step.id);
    }
    return names;
}

OnboardingFlowState OnboardingFlowState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("OnboardingFlowState"));
    // Filled by position in member order: three Booleans stand side by side, so swapping two would
    // compile unnoticed.
    return {r.integer("schemaVersion"), r.string("revision"),  r.boolean("compatible"),
            r.boolean("aiReady"),       r.boolean("finished"), r.list<OnboardingFlowStep>("screens")};
}

QJsonValue OnboardingFlowState::toJson() const
{
    return JsonWriter()
        .set("schemaVersion", schemaVersion)
        .set("revision", revision)
        .set("compatible", compatible)
        .set("aiReady", aiReady)
        .set("finished", finished)
        .set("screens", screens);
}
