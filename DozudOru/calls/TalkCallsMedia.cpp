#include "DozudOru/calls/TalkCalls.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>

namespace talk_calls_media {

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
    switchMic(current_->callId, room_.get());
}

QCoro::Task<> TalkCalls::switchMic(QString callId, RoomClient* target)
{
    const QPointer<TalkCalls> self(this);
    const QPointer<RoomClient> room(target);
    const bool was = micOn_;
    if (!was) {
        const bool granted = co_await environment_.media->requestMicrophone();
        if (!self)
            co_return;
        if (!granted) {
            setNotice(L10n::Talk::Call::micDenied());
            co_return;
        }
    }
    if (!isCurrent(callId) || !room)
        co_return;
    bool switched = true;
    try {
        co_await room->setMicrophoneEnabled(!was);
    } catch (const std::exception&) {
        switched = false;
    }
    if (!self)
        co_return;
    if (switched) {
        assign(micOn_, !was);
        setNotice(std::nullopt);
    } else {
        setNotice(L10n::Talk::Call::micFailed());
    }
    rebuildTiles();
}

void TalkCalls::toggleCamera()
{
    if (!cameraAllowed_ || !room_)
        return;
    switchCamera(room_.get());
}

QCoro::Task<> TalkCalls::switchCamera(RoomClient* target)
{
    const QPointer<TalkCalls> self(this);
    const QPointer<RoomClient> room(target);
    const bool was = cameraOn_;
    if (!was) {
        const bool granted = co_await environment_.media->requestCamera();
        if (!self)
            co_return;
        if (!granted) {
            setNotice(L10n::Talk::Call::cameraDenied());
            co_return;
        }
    }
    if (!room || room_.get() != room)
        co_return;
    bool switched = true;
    try {
        co_await room->setCameraEnabled(!was);
    } catch (const std::exception&) {
        switched = false;
    }
    if (!self)
        co_return;
    if (switched) {
        assign(cameraOn_, !was);
        setNotice(std::nullopt);
    } else {
        setNotice(L10n::Talk::Call::cameraDenied());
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
