/*
 * Forms the client's world, shop and island requests: each method puts its arguments into a path,
 * query or JSON body and returns makeRequest's task as it is, so no result or failure is handled
 * here.
 */
#include "api/client/ZazorClient.h"

#include "api/records/IslandLook.h"
#include "api/records/Space.h"
#include "api/records/WorldShopItem.h"
#include "api/schema/Schemas/WorldCatalogKind.h"
#include "api/schema/Schemas/WorldConfig.h"
#include "api/schema/Schemas/WorldShopBuyResponse.h"

QCoro::Task<Components::Schemas::WorldConfig> ZazorClient::worldConfig() const
{
    return makeRequest<Components::Schemas::WorldConfig>("GET", "api/v1/world", {}, {{"surface", platform()}});
}

QCoro::Task<Components::Schemas::WorldConfig> ZazorClient::publicWorldConfig() const
{
    // The closing false replaces a default that the other requests here keep.
    return makeRequest<Components::Schemas::WorldConfig>("GET", "api/v1/public/world", {}, {{"surface", platform()}},
                                                         false);
}

QCoro::Task<Components::Schemas::WorldShopBuyResponse> ZazorClient::buyWorldItem(
    Components::Schemas::WorldCatalogKind kind, QString id) const
{
    // Kind and id travel in the path, without a body: id "a1" ends it in a1/buy.
    return makeRequest<Components::Schemas::WorldShopBuyResponse>(
        "POST", Path("api/v1/world/shop") / toRaw(kind) / id / QStringLiteral("buy"));
}

QCoro::Task<Components::Schemas::WorldShopBuyResponse> ZazorClient::buyWorldItems(QList<WorldShopItem> items) const
{
    // One request carries the whole list; an empty one is sent too.
    return makeRequest<Components::Schemas::WorldShopBuyResponse>("POST", "api/v1/world/shop/buy",
                                                                  JsonWriter().set("items", items).object());
}

QCoro::Task<Space> ZazorClient::updateSpaceIsland(QString id, IslandLook island) const
{
    // The body names the island alone, no other field of the space.
    return makeRequest<Space>("PATCH", Path("api/v1/spaces") / id, JsonWriter().set("island", island).object());
}
