/*
 * Updates the profile, moves through onboarding, reads and claims dailies, and links or unlinks
 * sign-in providers. Profile and onboarding changes both answer with the OnboardingState, and
 * claiming a daily answers with the same Dailies that reading gives, so the caller can refresh its
 * state without a second request.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/records/AvatarTraits.h"
#include "api/records/Dailies.h"
#include "api/records/MapBounds.h"
#include "api/records/OnboardingState.h"

QCoro::Task<OnboardingState> ZazorClient::updateProfile(std::optional<QString> name, std::optional<QString> country,
                                                        std::optional<AvatarTraits> avatar,
                                                        std::optional<MapBounds> worldMap) const
{
    // A call with no value set is not stopped here: the request is still made.
    const QJsonObject body =
        JsonWriter().set("name", name).set("country", country).set("avatar", avatar).set("worldMap", worldMap).object();
    return makeRequest<OnboardingState>("PATCH", "api/v1/me/profile", body);
}

QCoro::Task<OnboardingState> ZazorClient::skipOnboardingStep(QString step, std::optional<QString> firstSpaceId) const
{
    // Without a first space the body stays as Body makes it by default; an object is built only
    // when there is an id to put in it.
    Body body;
    if (firstSpaceId)
        body = JsonWriter().set("firstSpaceId", *firstSpaceId).object();
    return makeRequest<OnboardingState>("POST", Path("api/v1/me/onboarding") / step / "skip", body);
}

QCoro::Task<Dailies> ZazorClient::claimDaily(QString id, QString day, qint64 offsetMinutes,
                                             std::optional<QString> circleId) const
{
    const QJsonObject body =
        JsonWriter().set("day", day).set("offsetMinutes", offsetMinutes).set("circleId", circleId).object();
    return makeRequest<Dailies>("POST", Path("api/v1/dailies") / id / "claim", body);
}

QCoro::Task<Dailies> ZazorClient::dailies(QString day, qint64 offsetMinutes, std::optional<QString> circleId) const
{
    Query query;
    query.insert("day", day);
    // The query holds text, so an offset of 180 goes as "180", whereas claimDaily gives the number
    // itself to its JSON body.
    query.insert("offsetMinutes", QString::number(offsetMinutes));
    if (circleId)
        query.insert("circleId", *circleId);
    return makeRequest<Dailies>("GET", "api/v1/dailies", {}, query);
}

QCoro::Task<QString> ZazorClient::oauthLinkTicket() const
{
    // A POST without a body; the ticket is the one member read from the answer.
    const auto answer =
        co_await makeRequest<AnswerMember<"ticket", QString>>("POST", "api/v1/auth/native/oauth/link-ticket");
    co_return answer.value;
}

QCoro::Task<void> ZazorClient::unlinkProvider(QString provider) const
{
    // The answer must carry its Boolean "success". Whatever it says, the link
    // is gone or was never there: the caller reloads the list either way.
    co_await makeRequest<AnswerMember<"success", bool>>("DELETE", Path("api/v1/auth/oauth") / provider);
}
