#include "DozudOru/talk/conversation/TalkThreadRoute.h"

#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"
#include "platform/media/ModuleMediaCapture.h"

namespace TalkThreadRoute {

void install()
{
    RouteScreens::setBuilder(Route::Kind::talkThread,
                             [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
                                 auto* view = new TalkThreadView(context.data, route.id());
                                 view->setMedia(std::make_unique<ModuleMediaCapture>());
                                 QObject::connect(view, &TalkThreadView::infoRequested, view, &TalkThreadView::showInfo);
                                 QObject::connect(&view->model(), &TalkThreadModel::callRequested, view,
                                                  [](const Components::Schemas::TalkThread& thread, bool video,
                                                     const std::optional<Components::Schemas::TalkCall>& joining) {
                                                      TalkCalls::shared().startCall(thread, video, joining);
                                                  });
                                 return view;
                             });
}

}  // namespace TalkThreadRoute
