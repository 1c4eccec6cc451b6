#include "api/client/ZazorClient.h"

#include "api/schema/Schemas/TalkCall.h"

QCoro::Task<Components::Schemas::TalkCall> ZazorClient::talkCall(QString id) const
{
    co_return co_await makeRequest<Components::Schemas::TalkCall>("GET", Path("api/v1/talk/calls") / id);
}
