#pragma once

#include "platform/room/RoomEngine.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

// One connection to a media room as the program sees it: the calls of a
// room engine, and its changes as signals.
class RoomClient : public QObject, public RoomEngine {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<RoomClient>(const Options&)>;

    using QObject::QObject;
    ~RoomClient() override = default;

Q_SIGNALS:
    void stateChanged(RoomClient::State state);
    // Participants, tracks, mutes or speakers changed; read the lists again.
    void participantsChanged();
};
