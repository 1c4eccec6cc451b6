/*
 * Sends the requests for a thread's chat AI and for the user's personal AI choices. The thread
 * calls share one path and differ by verb: GET reads the state, PATCH changes it and POST asks a
 * question. The personal calls do the same with GET and PUT on a path without a thread. Reading a
 * thread's state and asking also tell the service the platform from config_, as a query value in
 * the first and as a body field in the second.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/AskTalkAiBody.h"
#include "api/schema/Schemas/PersonalTalkAiChoice.h"
#include "api/schema/Schemas/PersonalTalkAiSettings.h"
#include "api/schema/Schemas/PersonalTalkAiState.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/UpdateTalkAiBody.h"
#include "api/talk/TalkAiProposal.h"

#include <QtCore/QJsonObject>

using Components::Schemas::AskTalkAiBody;
using Components::Schemas::PersonalTalkAiChoice;
using Components::Schemas::PersonalTalkAiSettings;
using Components::Schemas::PersonalTalkAiState;
using Components::Schemas::TalkAiState;
using Components::Schemas::UpdateTalkAiBody;

namespace zazor_client_talk_ai {

ZazorClient::Path threadAi(const QString& threadId)
{
    return ZazorClient::Path("api/v1/talk/threads") / threadId / QStringLiteral("ai");
}

// Gives an explicit JSON null for an unset choice, so that the key stays in the body.
QJsonValue choiceOrNull(const std::optional<PersonalTalkAiChoice>& choice)
{
    return choice ? choice->toJson() : QJsonValue(QJsonValue::Null);
}

}  // namespace zazor_client_talk_ai

namespace talk_ai = zazor_client_talk_ai;

QCoro::Task<TalkAiState> ZazorClient::talkAi(QString threadId) const
{
    return makeRequest<TalkAiState>("GET", talk_ai::threadAi(threadId), {},
                                    {{QStringLiteral("surface"), config_.platform}});
}

QCoro::Task<TalkAiState> ZazorClient::updateTalkAi(QString threadId, UpdateTalkAiBody body) const
{
    return makeRequest<TalkAiState>("PATCH", talk_ai::threadAi(threadId), body);
}

QCoro::Task<PersonalTalkAiState> ZazorClient::personalTalkAi() const
{
    return makeRequest<PersonalTalkAiState>("GET", "api/v1/talk/ai/personal");
}

// With a text choice set and no voice, the body holds the text choice's object and "voice": null.
QCoro::Task<PersonalTalkAiSettings> ZazorClient::updatePersonalTalkAi(PersonalTalkAiSettings settings) const
{
    // Both keys are always written: a null clears that choice on the service.
    const QJsonObject body{{QStringLiteral("text"), talk_ai::choiceOrNull(settings.text)},
                           {QStringLiteral("voice"), talk_ai::choiceOrNull(settings.voice)}};
    return makeRequest<PersonalTalkAiSettings>("PUT", "api/v1/talk/ai/personal", body);
}

QCoro::Task<TalkAiProposal> ZazorClient::askTalkAi(QString threadId, AskTalkAiBody body) const
{
    // A platform the schema does not list gives no value, and the surface the caller put in the
    // body stays. `body` is this call's own copy, so the caller's is not changed.
    if (const auto surface = Components::Schemas::fromRaw<AskTalkAiBody::SurfacePayload>(config_.platform))
        body.surface = *surface;
    return makeRequest<TalkAiProposal>("POST", talk_ai::threadAi(threadId), body);
}
