/*
 * Switches the microphone and camera of a running call and keeps the user's choice of devices. A
 * toggle starts a coroutine that asks for access, has the room switch the track, and only then
 * changes the state the screens read. Device choices are checked against the devices present,
 * applied, and stored in the settings, from where the audio ones are read back and sent through
 * the same selection methods.
 */
#include "DozudOru/calls/TalkCalls.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>

#include <functional>

namespace talk_calls_media {

// These keys name stored user choices; renaming one loses the choice saved under the old name.
const QString camera = QStringLiteral("talk.camera");
const QString input = QStringLiteral("talk.audioInput");
const QString output = QStringLiteral("talk.audioOutput");

QList<TalkCalls::AudioInput> listed(const QList<RoomAudioDevices::Device>& devices)
{
    QList<TalkCalls::AudioInput> list;
    for (const RoomAudioDevices::Device& device : devices)
        list.append({device.id, device.name});
    return list;
}

bool has(const QList<RoomAudioDevices::Device>& devices, const QString& id)
{
    return std::any_of(devices.begin(), devices.end(), [&](const RoomAudioDevices::Device& device) { return device.id == id; });
}

}  // namespace talk_calls_media

void TalkCalls::toggleMic()
{
    if (!current_ || !room_)
        return;
    switchTrack(Track::microphone, current_->callId, room_.get());
}

void TalkCalls::toggleCamera()
{
    if (!current_ || !cameraAllowed_ || !room_)
        return;
    switchTrack(Track::camera, current_->callId, room_.get());
}

// Runs detached from the click, so it must recheck the controller, the call and the room after
// each wait. The call id alone is not enough, since the same call can get a new room. The shown
// state flips only once the room has accepted the switch; a failure leaves it as it was and sets a
// notice.
QCoro::Task<> TalkCalls::switchTrack(Track track, QString callId, RoomClient* target)
{
    const QPointer<TalkCalls> self(this);
    const QPointer<RoomClient> room(target);
    const bool microphone = track == Track::microphone;
    // A double click switches once: the second finds the first running.
    bool& switching = microphone ? micSwitching_ : cameraSwitching_;
    if (switching)
        co_return;
    // Set before the first wait, and the guard is made only after the check above, so a refused
    // second click cannot clear the flag of the switch still running.
    switching = true;
    // A std::function keeps the coroutine frame free of a closure type
    // without linkage.
    const QScopeGuard<std::function<void()>> release(std::function<void()>([self, microphone] {
        // Goes through `self`, not `switching`: that reference points into the controller and
        // would dangle if the controller were destroyed during a wait.
        if (self)
            (microphone ? self->micSwitching_ : self->cameraSwitching_) = false;
    }));
    const bool was = microphone ? micOn_ : cameraOn_;
    // Only switching on asks for access; switching off goes straight to the room.
    if (!was) {
        QCoro::Task<bool> asking = microphone ? environment_.media->requestMicrophone()
                                              : environment_.media->requestCamera();
        const bool granted = co_await std::move(asking);
        if (!self)
            co_return;
        if (!granted) {
            setNotice(microphone ? L10n::Talk::Call::micDenied() : L10n::Talk::Call::cameraDenied());
            co_return;
        }
    }
    // The call or its room may have changed while access was asked for.
    if (!isCurrent(callId) || !room || room_.get() != room)
        co_return;
    // Keeping the outcome in a flag lets the one check below cover success and failure alike.
    bool switched = true;
    try {
        QCoro::Task<> setting = microphone ? room->setMicrophoneEnabled(!was) : room->setCameraEnabled(!was);
        co_await std::move(setting);
    } catch (const std::exception&) {
        switched = false;
    }
    // A room let go meanwhile took the switch with it.
    if (!self || !room || room_.get() != room)
        co_return;
    if (switched) {
        assign(microphone ? micOn_ : cameraOn_, !was);
        setNotice(std::nullopt);
    } else {
        setNotice(microphone ? L10n::Talk::Call::micFailed() : L10n::Talk::Call::cameraDenied());
    }
    rebuildTiles();
}

QList<CallCamera> TalkCalls::cameras() const
{
    return environment_.media->cameras();
}

void TalkCalls::selectCamera(const QString& uid)
{
    const QList<CallCamera> found = cameras();
    if (std::none_of(found.begin(), found.end(), [&](const CallCamera& camera) { return camera.id == uid; }))
        return;
    moveCamera(uid);
}

// Takes the id by value because the coroutine can outlive the caller's string. With a live camera
// track the room must switch first, and a failed switch leaves the stored choice untouched.
// Without one the id is just stored.
QCoro::Task<> TalkCalls::moveCamera(QString uid)
{
    const QPointer<TalkCalls> self(this);
    const QPointer<RoomClient> room(room_.get());
    if (room && cameraOn_ && room->hasCameraTrack()) {
        bool moved = true;
        try {
            co_await room->switchCamera(uid);
        } catch (const std::exception&) {
            moved = false;
        }
        if (!self)
            co_return;
        if (!moved) {
            setNotice(L10n::Talk::Call::deviceFailed());
            co_return;
        }
    }
    defaults().setValue(talk_calls_media::camera, uid);
}

QList<TalkCalls::AudioInput> TalkCalls::audioInputs() const
{
    return talk_calls_media::listed(environment_.audio->inputs());
}

QList<TalkCalls::AudioInput> TalkCalls::audioOutputs() const
{
    return talk_calls_media::listed(environment_.audio->outputs());
}

void TalkCalls::selectAudioInput(const std::optional<QString>& uid)
{
    // An id that is not among the present devices changes neither the device nor the setting. An
    // absent `uid` passes this check: it clears the choice and removes the key.
    if (uid && !talk_calls_media::has(environment_.audio->inputs(), *uid))
        return;
    environment_.audio->setInput(uid);
    if (uid)
        defaults().setValue(talk_calls_media::input, *uid);
    else
        defaults().remove(talk_calls_media::input);
}

void TalkCalls::selectAudioOutput(const std::optional<QString>& uid)
{
    if (uid && !talk_calls_media::has(environment_.audio->outputs(), *uid))
        return;
    environment_.audio->setOutput(uid);
    if (uid)
        defaults().setValue(talk_calls_media::output, *uid);
    else
        defaults().remove(talk_calls_media::output);
}

// A missing key becomes an absent id and so clears the choice. A stored device that is unplugged
// right now is refused by the selection method, which leaves its key in place, so a later restore
// can still find it.
void TalkCalls::restoreAudioDevices()
{
    auto stored = [this](const QString& key) -> std::optional<QString> {
        const QVariant value = defaults().value(key);
        return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    selectAudioInput(stored(talk_calls_media::input));
    selectAudioOutput(stored(talk_calls_media::output));
}

QString TalkCalls::currentInputName() const
{
    return environment_.audio->currentInputName();
}

QString TalkCalls::currentOutputName() const
{
    return environment_.audio->currentOutputName();
}
