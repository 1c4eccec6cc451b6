/*
 * Joins the desktop's settings, the "lessMotion" switch and the application's active state into
 * one calm flag. Every source leads to refresh(), which works the flag out anew, passes it to
 * MotionCalm and signals a change. Only the root registered as current writes to MotionCalm.
 */
#include "DozudOru/world/CalmMotionRoot.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/MotionCalm.h"
#include "platform/motion/DesktopMotion.h"

namespace calm_motion_root {

CalmMotionRoot* current = nullptr;

}  // namespace calm_motion_root

CalmMotionRoot::CalmMotionRoot(AppPreferences& preferences, DesktopMotion& desktop, QObject* parent)
    : QObject(parent), preferences_(preferences), desktop_(desktop)
{
    if (!calm_motion_root::current)
        calm_motion_root::current = this;
    connect(&preferences_, &AppPreferences::behaviorChanged, this, &CalmMotionRoot::refresh);
    connect(&MacSceneState::shared(), &MacSceneState::activeChanged, this, &CalmMotionRoot::refresh);
    connect(&desktop_, &DesktopMotion::changed, this, &CalmMotionRoot::refresh);
    refresh();
}

void CalmMotionRoot::refresh()
{
    const bool calm = desktop_.animationsOff() || desktop_.powerSaver()
                      || preferences_.behaviorEnabled(QStringLiteral("lessMotion")) || !MacSceneState::shared().active();
    // The drawn figures live below the program and follow the root too.
    if (calm_motion_root::current == this)
        MotionCalm::setReduced(desktop_.animationsOff());
    // The reduced state is passed on before this return because it can change alone: with the
    // power saver already on, switching the animations off leaves calm at true.
    if (calm == calm_)
        return;
    // The flag and MotionCalm are set before the signal, so a listener that asks calmFor() gets
    // the new answer.
    calm_ = calm;
    if (calm_motion_root::current == this)
        MotionCalm::setCalm(calm);
    Q_EMIT calmChanged(calm);
}

CalmMotionRoot::~CalmMotionRoot()
{
    // MotionCalm outlives the root, so its flags are cleared here. A second root that is already
    // alive does not take over.
    if (calm_motion_root::current == this) {
        calm_motion_root::current = nullptr;
        MotionCalm::setCalm(false);
        MotionCalm::setReduced(false);
    }
}

CalmMotionRoot* CalmMotionRoot::current()
{
    return calm_motion_root::current;
}

AppPreferences* CalmMotionRoot::programPreferences()
{
    CalmMotionRoot* root = current();
    return root ? &root->preferences_ : nullptr;
}

bool CalmMotionRoot::calmFor(const AppPreferences* preferences)
{
    if (!Animations::enabled())
        return true;
    if (const CalmMotionRoot* root = current())
        return root->calm();
    return preferences && preferences->behaviorEnabled(QStringLiteral("lessMotion"));
}

void CalmMotionRoot::follow(QObject* context, std::function<void()> changed)
{
    // The connection ends with either the context or the root. A root made later is not followed.
    if (CalmMotionRoot* root = current())
        connect(root, &CalmMotionRoot::calmChanged, context, [changed = std::move(changed)](bool) { changed(); });
}
