/*
 * Builds the item card and hooks it into the item route, whose builder calls open() with the
 * route's context.
 */
#include "DozudOru/itemcard/ItemCardRoute.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "ZazorKit/session/Session.h"

namespace ItemCardRoute {

ItemDetailView* open(const Item& item, AppData& data, Session* session)
{
    // Made without a parent: the screen's constructor adopts the model, so the two go together.
    auto* model = new ItemCardModel(item, data, session ? session->client() : data.client());
    return new ItemDetailView(model, session);
}

void install()
{
    RouteScreens::setItemBuilder([](const Item& item, const RouteScreens::Context& context) -> QWidget* {
        return open(item, context.data, context.session);
    });
}

}  // namespace ItemCardRoute
