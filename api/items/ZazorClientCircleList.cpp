/*
 * Fetches the circles with a single request and returns that page's items.
 */
#include "api/client/ZazorClient.h"

#include "api/records/FamilyCircle.h"
#include "api/records/Page.h"

QCoro::Task<QList<FamilyCircle>> ZazorClient::circles() const
{
    const auto page = co_await makeRequest<Page<FamilyCircle>>("GET", Path("api/v1/circles"));
    co_return page.items;
}
