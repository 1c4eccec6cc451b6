/*
 * Reads the hints or posts a change to them; the posts carry no body, and they too answer a
 * HintsState, so no second read is needed.
 */
#include "api/client/ZazorClient.h"

#include "api/records/HintsState.h"

QCoro::Task<HintsState> ZazorClient::hints() const
{
    co_return co_await makeRequest<HintsState>("GET", Path("api/v1/me/hints"));
}

QCoro::Task<HintsState> ZazorClient::seeHint(QString id) const
{
    co_return co_await makeRequest<HintsState>("POST", Path("api/v1/me/hints") / id);
}

QCoro::Task<HintsState> ZazorClient::disableHints() const
{
    co_return co_await makeRequest<HintsState>("POST", Path("api/v1/me/hints/disable"));
}
