#include "DozudOru/world/CalmMotionRoot.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"

namespace calm_motion_root {

CalmMotionRoot* current = nullptr;

}  // namespace calm_motion_root

CalmMotionRoot::CalmMotionRoot(AppPreferences& preferences, QObject* parent) : QObject(parent), preferences_(preferences)
{
    if (!calm_motion_root::current)
        calm_motion_root::current = this;
    connect(&preferences_, &AppPreferences::behaviorChanged, this, &CalmMotionRoot::refresh);
    connect(&MacSceneState::shared(), &MacSceneState::activeChanged, this, &CalmMotionRoot::refresh);
    refresh();
}

void CalmMotionRoot::refresh()
{
    const bool calm = preferences_.behaviorEnabled(QStringLiteral("lessMotion")) || !MacSceneState::shared().active();
    if (calm == calm_)
        return;
    calm_ = calm;
    Q_EMIT calmChanged(calm);
}

CalmMotionRoot::~CalmMotionRoot()
{
    if (calm_motion_root::current == this)
        calm_motion_root::current = nullptr;
}

CalmMotionRoot* CalmMotionRoot::current()
{
    return calm_motion_root::current;
}
