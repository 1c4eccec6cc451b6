/*
 * Reads the user's discovery and posts an answer to one by its id; both calls hand on
 * makeRequest's task for a Discovery without awaiting it.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/AnswerDiscoveryBody.h"
#include "api/schema/Schemas/Discovery.h"

using namespace Components::Schemas;

QCoro::Task<Discovery> ZazorClient::discovery() const
{
    return makeRequest<Discovery>("GET", "api/v1/me/discovery");
}

QCoro::Task<Discovery> ZazorClient::answerDiscovery(QString id, DiscoveryAnswer answer) const
{
    return makeRequest<Discovery>("POST", Path("api/v1/me/discovery") / id, AnswerDiscoveryBody{answer});
}
