/*
 * Keeps an avatar while it is edited and sends it to the service in a coroutine. The setters emit
 * changed, so a listener only has to read the model again. save hands copies of the avatar and the
 * callback to run, which holds the model and the session through QPointers, since either may be
 * destroyed before the request returns. That is why run is static and tests both pointers after
 * the await.
 */
#include "DozudOru/avatar/AvatarSettingsModel.h"

#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/session/Session.h"
#include "api/records/MapBounds.h"
#include "api/records/OnboardingState.h"

AvatarSettingsModel::AvatarSettingsModel(Session& session, std::optional<AvatarTraits> saved, OnSaved onSaved,
                                         QObject* parent)
    : QObject(parent), session_(&session), saved_(std::move(saved)), onSaved_(std::move(onSaved)),
      traits_(Avatar::standard())
{
}

void AvatarSettingsModel::setTraits(const AvatarTraits& traits)
{
    traits_ = traits;
    Q_EMIT changed();
}

void AvatarSettingsModel::appear()
{
    setTraits(saved_ ? Avatar::normalized(*saved_) : Avatar::standard());
}

void AvatarSettingsModel::setBusy(bool busy, bool failed)
{
    busy_ = busy;
    failed_ = failed;
    Q_EMIT changed();
}

void AvatarSettingsModel::save()
{
    if (busy_ || !session_)
        return;
    // Set before run starts, so a second save is refused from here on and the mark of an earlier
    // failure is cleared.
    setBusy(true, false);
    run(this, session_, traits_, onSaved_);
}

QCoro::Task<> AvatarSettingsModel::run(QPointer<AvatarSettingsModel> self, QPointer<Session> session,
                                       AvatarTraits avatar, OnSaved onSaved)
{
    const ZazorClient client = session->client();
    // Named first: g++ 12 mishandles temporaries inside an awaited call.
    const std::optional<QString> noName;
    const std::optional<QString> noCountry;
    const std::optional<AvatarTraits> sent = avatar;
    const std::optional<MapBounds> noMap;
    try {
        co_await client.updateProfile(noName, noCountry, sent, noMap);
    } catch (const std::exception&) {
        // No detail of the failure is shown or kept.
        if (self)
            self->setBusy(false, true);
        co_return;
    }
    // The avatar sent is the one kept, whatever was edited meanwhile.
    if (session) {
        if (const std::optional<AuthUser> user = session->user())
            session->update(user->withAvatar(avatar));
    }
    if (onSaved)
        onSaved(avatar);
    if (!self)
        co_return;
    Q_EMIT self->dismissRequested();
    // A slot of dismissRequested may have deleted the model, so the pointer is tested again. Busy
    // stays true until this point, which keeps save refused while the screen is closing.
    if (self)
        self->setBusy(false, false);
}
