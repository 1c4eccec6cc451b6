/*
 * Sends the actions a user can take on a single message, each on a path that starts with the
 * message's id. Editing and deleting act on the message itself; the others add a part such as
 * "reaction" or "proposal". Apart from turning a message into an item, they all return a
 * TalkMessage, so a caller can replace its copy with the answer.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/EditTalkMessageBody.h"
#include "api/schema/Schemas/ResolveTalkProposalBody.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkToItemBody.h"
#include "api/schema/Schemas/TalkToItemResult.h"

#include <QtCore/QJsonObject>

using Components::Schemas::EditTalkMessageBody;
using Components::Schemas::ResolveTalkProposalBody;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkToItemBody;
using Components::Schemas::TalkToItemResult;

namespace zazor_client_talk_message_actions {

ZazorClient::Path message(const QString& id)
{
    return ZazorClient::Path("api/v1/talk/messages") / id;
}

}  // namespace zazor_client_talk_message_actions

namespace actions = zazor_client_talk_message_actions;

QCoro::Task<TalkMessage> ZazorClient::editTalkMessage(QString id, QString text) const
{
    EditTalkMessageBody body;
    body.text = text;
    return makeRequest<TalkMessage>("PATCH", actions::message(id), body);
}

// Both branches of the conditional are wrapped in QJsonValue because its two sides need a common
// type. A call without an emoji sends {"emoji": null}, not an empty object.
QCoro::Task<TalkMessage> ZazorClient::reactToTalkMessage(QString id, std::optional<QString> emoji) const
{
    // The key is always sent: null clears the user's reaction. The text goes
    // as given, so a reaction this client does not list still travels.
    const QJsonObject body{{QStringLiteral("emoji"), emoji ? QJsonValue(*emoji) : QJsonValue(QJsonValue::Null)}};
    return makeRequest<TalkMessage>("PUT", actions::message(id) / QStringLiteral("reaction"), body);
}

// Decodes a message from the answer, as the other actions do, so an empty answer would not count
// as success.
QCoro::Task<TalkMessage> ZazorClient::deleteTalkMessage(QString id) const
{
    return makeRequest<TalkMessage>("DELETE", actions::message(id));
}

QCoro::Task<TalkMessage> ZazorClient::saveTalkMessage(QString id) const
{
    return makeRequest<TalkMessage>("POST", actions::message(id) / QStringLiteral("save"), QJsonObject());
}

// Asks for a proposal on the message with an empty object as the body. The user's decision goes
// out separately, through resolveTalkProposal.
QCoro::Task<TalkMessage> ZazorClient::proposeTalkItem(QString id) const
{
    return makeRequest<TalkMessage>("POST", actions::message(id) / QStringLiteral("proposal"), QJsonObject());
}

// Accepting and declining share one path, proposal/resolve under the message, and only `accept`
// tells them apart. The proposal has no id of its own here; the message's id stands for it.
QCoro::Task<TalkMessage> ZazorClient::resolveTalkProposal(QString id, bool accept) const
{
    ResolveTalkProposalBody body;
    body.accept = accept;
    return makeRequest<TalkMessage>("POST", actions::message(id) / QStringLiteral("proposal") / QStringLiteral("resolve"),
                                    body);
}

// The body is a default-made TalkToItemBody, so the service gets that schema type's defaults and
// callers can set none of its fields. The answer is a TalkToItemResult instead of a message.
QCoro::Task<TalkToItemResult> ZazorClient::talkMessageToItem(QString id) const
{
    return makeRequest<TalkToItemResult>("POST", actions::message(id) / QStringLiteral("item"), TalkToItemBody());
}
