#include "DozudOru/talk/conversation/TalkThreadRoute.h"

#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"
#include "platform/media/QtMediaCapture.h"

namespace TalkThreadRoute {

void install()
{
    RouteScreens::setBuilder(Route::Kind::talkThread,
                             [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
                                 auto* view = new TalkThreadView(context.data, route.id());
                                 view->setMedia(std::make_unique<QtMediaCapture>());
                                 return view;
                             });
}

}  // namespace TalkThreadRoute
