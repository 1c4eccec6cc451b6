/*
 * Sends the date poll requests: list, read, create, answer, fix and cancel. Each call on a single
 * poll starts from the path poll() builds and answers with the whole DatePoll, so a caller can
 * replace its copy after a change.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/AnswerPollBody.h"
#include "api/schema/Schemas/CreatePollBody.h"
#include "api/schema/Schemas/DatePoll.h"
#include "api/schema/Schemas/DatePollList.h"
#include "api/schema/Schemas/FixPollBody.h"

using namespace Components::Schemas;

namespace zazor_client_polls {

ZazorClient::Path poll(const QString& id)
{
    return ZazorClient::Path("api/v1/polls") / id;
}

}  // namespace zazor_client_polls

QCoro::Task<QList<DatePoll>> ZazorClient::polls() const
{
    // Awaited to unwrap the list: callers get the polls without the object around them.
    const DatePollList list = co_await makeRequest<DatePollList>("GET", "api/v1/polls");
    co_return list.items;
}

QCoro::Task<DatePoll> ZazorClient::poll(QString id) const
{
    return makeRequest<DatePoll>("GET", zazor_client_polls::poll(id));
}

QCoro::Task<DatePoll> ZazorClient::createPoll(CreatePollBody body) const
{
    return makeRequest<DatePoll>("POST", "api/v1/polls", body);
}

QCoro::Task<DatePoll> ZazorClient::answerPoll(QString id, QString optionId, PollAnswerValue value) const
{
    // The inner braces make a list with one entry, so each call sends the answer to a single
    // option and not to the whole poll.
    const AnswerPollBody body{{AnswerPollBody::AnswersPayloadPayload{optionId, value}}};
    return makeRequest<DatePoll>("PUT", zazor_client_polls::poll(id) / "answers", body);
}

QCoro::Task<DatePoll> ZazorClient::fixPoll(QString id, QString optionId) const
{
    return makeRequest<DatePoll>("POST", zazor_client_polls::poll(id) / "fix", FixPollBody{optionId});
}

QCoro::Task<DatePoll> ZazorClient::cancelPoll(QString id) const
{
    // The service expects a body here, though it carries nothing.
    return makeRequest<DatePoll>("POST", zazor_client_polls::poll(id) / "cancel", QJsonObject());
}
