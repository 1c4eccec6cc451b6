#include "DozudOru/talk/conversation/TalkThreadRoute.h"

#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"

namespace TalkThreadRoute {

void install()
{
    RouteScreens::setBuilder(Route::Kind::talkThread,
                             [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
                                 return new TalkThreadView(context.data, route.id());
                             });
}

}  // namespace TalkThreadRoute
