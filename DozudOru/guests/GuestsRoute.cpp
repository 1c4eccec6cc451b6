/*
 * Builds the widgets for the guest event page and the three invitation sheets, and passes each
 * what it needs from the session and the app data. The page is reached through the builder that
 * install registers for event routes, while the sheets are made on request and returned inside a
 * sheet frame. What a sheet may ask for later goes in as a function over guarded pointers, so a
 * sheet that outlives its session or data does not reach a destroyed object by way of the island
 * list.
 */
#include "DozudOru/guests/GuestsRoute.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guests/EventInviteSheet.h"
#include "DozudOru/guests/GuestEventView.h"
#include "DozudOru/guests/InviteSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "ZazorKit/session/Session.h"
#include "store/LocalStore.h"

namespace GuestsRoute {

void install()
{
    RouteScreens::setBuilder(Route::Kind::event, [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
        return new GuestEventView(context.session, context.data, route.id(), route.on());
    });
}

QWidget* inviteSheet(ZazorClient client, AppData& data, const FamilyCircle& circle, const std::optional<Person>& person)
{
    const QPointer<AppData> guarded(&data);
    // The store is read anew at each call, so a rebuilt sheet offers the islands of that moment;
    // once the app data is gone the list is empty.
    auto spaces = [guarded]() -> QList<Space> {
        if (!guarded)
            return {};
        try {
            return guarded->store().spaces();
        } catch (const std::exception&) {
            // A failed read offers no islands.
            return {};
        }
    };
    return NativeLayout::sheetFrame(new InviteSheet(std::move(client), circle, person, data.userId(), spaces, &data));
}

QWidget* acceptSheet(Session& session, AppData& data, const std::optional<QString>& token,
                     AcceptInviteSheet::Accepted onAccepted)
{
    // The sheet gets either a token with text in it or none at all: an empty token becomes
    // nullopt, while "AB12CD" passes unchanged.
    const std::optional<QString> initial = token && !token->isEmpty() ? token : std::nullopt;
    return NativeLayout::sheetFrame(new AcceptInviteSheet(session.client(), initial, std::move(onAccepted), &data));
}

QWidget* eventInviteSheet(Session& session, AppData& data, const QString& token,
                          std::function<void(const QString& itemId)> onAccepted)
{
    const QPointer<Session> guarded(&session);
    const QPointer<AppData> fallback(&data);
    // The client is fetched when the sheet asks for it, from the session while that lives and from
    // the app data afterwards.
    auto client = [guarded, fallback] { return guarded ? guarded->client() : fallback->client(); };
    return NativeLayout::sheetFrame(new EventInviteSheet(client, data, token, std::move(onAccepted)), 620, 600);
}

}  // namespace GuestsRoute
