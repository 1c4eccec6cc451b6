/*
 * Compares the session with the one published application state and hands that state out only when
 * user id and guest or account mode both agree.
 */
#include "DozudOru/app/MacWindowCheck.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/MacSceneState.h"
#include "ZazorKit/session/Session.h"

namespace MacWindowCheck {

AppData* passing(const Session& session)
{
    AppData* data = MacSceneState::shared().data();
    const std::optional<AuthUser> user = session.user();
    if (!data || !user || user->id != data->userId() || data->isLocal() != session.isLocal())
        return nullptr;
    return data;
}

}  // namespace MacWindowCheck
