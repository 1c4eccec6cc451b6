/*
 * Picks one of two sheets from the model's resumed invitation: the invite sheet when it carries a
 * circle, otherwise a new-space form whose result goes back to the model through
 * resumedSpaceCreated().
 */
#include "DozudOru/mainwindow/ResumeInviteSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/guests/GuestsRoute.h"
#include "DozudOru/mainwindow/MainTabModel.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "ZazorKit/session/Session.h"

#include <QtCore/QPointer>

namespace ResumeInviteSheet {

QWidget* make(MainTabModel& model)
{
    if (!model.resumeInvite())
        return nullptr;
    if (const auto& circle = model.resumeInvite()->circle)
        return GuestsRoute::inviteSheet(model.session().client(), model.data(), *circle, std::nullopt);
    // The callback holds a guarded pointer: a space created after the model is gone is reported to
    // nobody.
    const QPointer<MainTabModel> owner(&model);
    // The inputs are filled by position, so this list must follow the field order of
    // NewSpaceForm::Inputs.
    NewSpaceForm::Inputs inputs{model.session().client(), SpacesCache::load(model.data().store()), {}, {}, false,
                                true, {}, {}, {}};
    inputs.onCreated = [owner](Space space, std::optional<FamilyCircle> circle) -> QCoro::Task<> {
        if (owner)
            owner->resumedSpaceCreated(space, circle);
        co_return;
    };
    return NativeLayout::sheetFrame(new NewSpaceSheet(std::move(inputs), &model.data()));
}

}  // namespace ResumeInviteSheet
