/*
 * Fetches the enabled modules and unwraps the record, so callers get the bare list.
 */
#include "api/client/ZazorClient.h"

#include "api/modules/MyModules.h"

QCoro::Task<QStringList> ZazorClient::myModules() const
{
    // Awaited here, not returned as a task, because the list must be taken out of the answer
    // first.
    const MyModules answer = co_await makeRequest<MyModules>("GET", Path("api/v1/me/modules"));
    co_return answer.modules;
}
