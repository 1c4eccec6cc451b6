// The room module's entry points (RoomModule names them).
#include "platform/room/RoomModule.h"
#include "platform/room/plugin/GStreamerAudioDevices.h"
#include "platform/room/plugin/LiveKitRoomClient.h"
#include "platform/room/plugin/QtCaptureDevices.h"
#include "platform/room/plugin/QtRoomCamera.h"

namespace {

GStreamerAudioDevices& moduleDevices()
{
    // Built at first use and shared by the audio devices entry point and each room made below, so
    // a choice made through the one reaches the others.
    static GStreamerAudioDevices devices;
    return devices;
}

}  // namespace

extern "C" Q_DECL_EXPORT RoomAudioDevices* zazor_room_audio_devices()
{
    return &moduleDevices();
}

// The caller owns the new room. Both pointers are dereferenced, so neither may be null.
extern "C" Q_DECL_EXPORT RoomEngine* zazor_make_room(const RoomEngine::Options* options, RoomEngine::Events* events)
{
    return new LiveKitRoomClient(*options, LiveKitRoomClient::Media::desktop(moduleDevices()), *events);
}

extern "C" Q_DECL_EXPORT RoomCaptureDevices* zazor_room_capture_devices()
{
    static QtCaptureDevices devices;
    return &devices;
}

// The caller owns the camera, which keeps a reference to the events, so they must outlive it.
extern "C" Q_DECL_EXPORT RoomCamera* zazor_make_camera(RoomCamera::Events* events)
{
    return new QtRoomCamera(*events);
}
