/*
 * Gets the user's own energy balance with one GET request.
 */
#include "api/client/ZazorClient.h"

#include "api/records/EnergyBalance.h"

QCoro::Task<EnergyBalance> ZazorClient::myEnergy() const
{
    co_return co_await makeRequest<EnergyBalance>("GET", Path("api/v1/me/energy"));
}
