/*
 * Holds the client's calls for onboarding, devices, surface settings and translations. A call
 * builds its path, query or body, awaits the shared request helper and hands back the decoded
 * answer. Where the caller needs no result, the answer is still decoded, so a malformed one is
 * noticed. Platform values come from the client's configuration, not from the caller.
 */
#include "api/client/ZazorClient.h"

#include "api/account/DeviceCatalog.h"
#include "api/account/DeviceRegistration.h"
#include "api/account/OnboardingFlowState.h"
#include "api/account/SurfaceSettings.h"
#include "api/account/SurfaceSettingsUpdate.h"
#include "api/account/TranslationBundle.h"
#include "api/client/AnswerMember.h"
#include "api/client/Json.h"
#include "api/records/OnboardingState.h"

namespace zazor_client_account {

// Unwraps the "aliases" list, so that the caller gets a plain string list instead of the answer
// object.
struct Aliases {
    QStringList aliases;
    static Aliases fromJson(const QJsonValue& value)
    {
        return {QStringList(JsonReader(value, QStringLiteral("Aliases")).list<QString>("aliases"))};
    }
};

}  // namespace zazor_client_account

QCoro::Task<OnboardingState> ZazorClient::onboarding() const
{
    co_return co_await makeRequest<OnboardingState>("GET", Path("api/v1/me/onboarding"));
}

QCoro::Task<OnboardingState> ZazorClient::resumeOnboarding() const
{
    // Sent without a body; the state in the answer is what the caller should go on with.
    co_return co_await makeRequest<OnboardingState>("POST", Path("api/v1/me/onboarding/resume"));
}

QCoro::Task<ZazorClient::DeviceCatalog> ZazorClient::deviceCatalog() const
{
    co_return co_await makeRequest<DeviceCatalog>("GET", Path("api/v1/ai/device-catalog"), {}, {}, false);
}

QCoro::Task<OnboardingFlowState> ZazorClient::onboardingFlow(QString locale) const
{
    // The kinds go out as one comma-joined value, "ai_offer,first_request,...,info". They come
    // from the list that firstPending filters by, so a kind added there is both announced and
    // accepted.
    const Query query{{QStringLiteral("platform"), config_.platform},
                      {QStringLiteral("locale"), locale},
                      {QStringLiteral("schemaVersion"), QStringLiteral("1")},
                      {QStringLiteral("kinds"), OnboardingFlowState::kinds().join(QLatin1Char(','))}};
    co_return co_await makeRequest<OnboardingFlowState>("GET", Path("api/v1/me/onboarding/flow"), {}, query);
}

QCoro::Task<> ZazorClient::answerOnboardingFlow(QString id, QString decision, QString revision) const
{
    // The revision must be the one of the flow the step was taken from, since it tells the service
    // which published version the decision belongs to.
    const QJsonObject body = JsonWriter().set("id", id).set("decision", decision).set("revision", revision).object();
    // The answer's "saved" is read to check the answer and not used further:
    // a false is no failure.
    co_await makeRequest<AnswerMember<"saved", bool>>("POST", Path("api/v1/me/onboarding/flow"),
                                                   QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QCoro::Task<QStringList> ZazorClient::mergedAccountAliases() const
{
    // Shares the endpoint of the account merge steps; the "action" word alone selects this
    // operation.
    const QJsonObject body = JsonWriter().set("action", QStringLiteral("aliases")).object();
    const auto answer = co_await makeRequest<zazor_client_account::Aliases>(
        "POST", Path("api/v1/account/merge"), QJsonDocument(body).toJson(QJsonDocument::Compact));
    co_return answer.aliases;
}

QCoro::Task<> ZazorClient::registerDevice(QString id, DeviceRegistration registration) const
{
    // Overwrites whatever platform the caller filled in. The registration is a by-value parameter,
    // so the caller's own object stays as it was.
    registration.platform = config_.platform;
    // The id travels in the path, not in the body; the returned "deviceId" is checked for presence
    // and then dropped.
    co_await makeRequest<AnswerMember<"deviceId", QString>>("PUT", Path("api/v1/devices") / id, registration);
}

QCoro::Task<> ZazorClient::unregisterDevice(QString id) const
{
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"deleted", bool>>("DELETE", Path("api/v1/devices") / id);
}

QCoro::Task<SurfaceSettings> ZazorClient::updateSettings(QString surface, SurfaceSettingsUpdate update) const
{
    // The update carries just the changed fields, while the result is the surface's full settings
    // and can replace a held copy.
    co_return co_await makeRequest<SurfaceSettings>("PUT", Path("api/v1/me/settings") / surface, update);
}

QCoro::Task<TranslationBundle> ZazorClient::translationBundle(QString locale, std::optional<qint64> since) const
{
    Query query{{QStringLiteral("locale"), locale}};
    // Without `since` the key is left out; a value of 0 is still sent, as "0".
    if (since)
        query.insert(QStringLiteral("since"), QString::number(*since));
    co_return co_await makeRequest<TranslationBundle>("GET", Path("api/v1/i18n/bundle"), {}, query, false);
}
