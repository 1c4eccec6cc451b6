/*
 * Passes a room client's calls to the engine it owns and turns the engine's callbacks into Qt
 * signals.
 */
#include "platform/room/RoomEngineClient.h"

RoomEngineClient::RoomEngineClient(const Make& make, QObject* parent) : RoomClient(parent)
{
    // engine_ is still null while make runs, so an event raised in there must not lead back to a
    // call on this client.
    engine_ = make(*this);
}

RoomEngineClient::~RoomEngineClient()
{
    // Done in the body, while this object is still whole, so an event raised by the engine's
    // destructor still reaches the overrides below.
    engine_.reset();
}

QCoro::Task<> RoomEngineClient::connectTo(QUrl url, QString token)
{
    // Not a coroutine itself: the engine's own task is returned, so its exceptions reach whoever
    // awaits it.
    return engine_->connectTo(std::move(url), std::move(token));
}

QCoro::Task<> RoomEngineClient::disconnectFrom()
{
    return engine_->disconnectFrom();
}

RoomClient::State RoomEngineClient::state() const
{
    return engine_->state();
}

RoomClient::Participant RoomEngineClient::localParticipant() const
{
    return engine_->localParticipant();
}

QList<RoomClient::Participant> RoomEngineClient::remoteParticipants() const
{
    return engine_->remoteParticipants();
}

QCoro::Task<> RoomEngineClient::setMicrophoneEnabled(bool on)
{
    return engine_->setMicrophoneEnabled(on);
}

QCoro::Task<> RoomEngineClient::setCameraEnabled(bool on)
{
    return engine_->setCameraEnabled(on);
}

bool RoomEngineClient::hasCameraTrack() const
{
    return engine_->hasCameraTrack();
}

QCoro::Task<> RoomEngineClient::switchCamera(QString cameraId)
{
    return engine_->switchCamera(std::move(cameraId));
}

void RoomEngineClient::attachVideo(const QString& trackId, RoomVideoSink* sink)
{
    engine_->attachVideo(trackId, sink);
}

void RoomEngineClient::detachVideo(const QString& trackId, RoomVideoSink* sink)
{
    engine_->detachVideo(trackId, sink);
}

void RoomEngineClient::engineStateChanged(State state)
{
    Q_EMIT stateChanged(state);
}

void RoomEngineClient::engineParticipantsChanged()
{
    Q_EMIT participantsChanged();
}
