#include "DozudOru/world/CalmMotionRoot.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"

CalmMotionRoot::CalmMotionRoot(AppPreferences& preferences, QObject* parent) : QObject(parent), preferences_(preferences)
{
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
