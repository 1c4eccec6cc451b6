/*
 * Registers the builders that turn the chat-list route and the single-conversation route into
 * widgets. Calling install() builds no screen: a builder runs when its route is shown, and returns
 * a new view over the context's data. Signals then link each view to the rest of the program, a
 * sign-in request going to the session and a call request to the shared TalkCalls.
 */
#include "DozudOru/talk/conversation/TalkThreadRoute.h"

#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/talk/TalkListModel.h"
#include "DozudOru/talk/TalkListView.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"
#include "ZazorKit/session/Session.h"
#include "platform/media/ModuleMediaCapture.h"

#include <QtCore/QPointer>

namespace TalkThreadRoute {

void install()
{
    // A chat list pushed from a link or a notification asks the window's
    // session for a sign-in, as the chats tab does.
    RouteScreens::setBuilder(Route::Kind::talk, [](const Route&, const RouteScreens::Context& context) -> QWidget* {
        auto* view = new TalkListView(context.data);
        if (context.session)
            QObject::connect(&view->model(), &TalkListModel::signInRequested, view,
                             [session = QPointer<Session>(context.session)] {
                                 // The session is held through a QPointer, so a request that
                                 // arrives after it was destroyed does nothing.
                                 if (session)
                                     session->setShowsSignIn(true);
                             });
        return view;
    });
    RouteScreens::setBuilder(Route::Kind::talkThread,
                             [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
                                 auto* view = new TalkThreadView(context.data, route.id());
                                 // Each view gets a capture object of its own and takes over its
                                 // ownership.
                                 view->setMedia(std::make_unique<ModuleMediaCapture>());
                                 view->setSession(context.session);
                                 QObject::connect(view, &TalkThreadView::infoRequested, view, &TalkThreadView::showInfo);
                                 // The model only announces a call; this connection carries it
                                 // out. An empty `joining` passes through as it is.
                                 QObject::connect(&view->model(), &TalkThreadModel::callRequested, view,
                                                  [](const Components::Schemas::TalkThread& thread, bool video,
                                                     const std::optional<Components::Schemas::TalkCall>& joining) {
                                                      TalkCalls::shared().startCall(thread, video, joining);
                                                  });
                                 return view;
                             });
}

}  // namespace TalkThreadRoute
