#pragma once

#include "platform/room/RoomAudioDevices.h"
#include "platform/room/RoomCamera.h"
#include "platform/room/RoomCaptureDevices.h"
#include "platform/room/RoomClient.h"

// The room module (libzazor_room.so): rooms on the media server through
// GStreamer's WebRTC, libnice and a WebSocket, the desktop's audio devices
// they use, and the camera and capture devices through Qt Multimedia.
// Loaded when the first room or camera is built or the devices are first
// asked for, so that a start maps none of its libraries.
class RoomModule {
public:
    static constexpr const char* moduleName = "zazor_room";
    // A new engine telling `events` of its changes, on the desktop's devices.
    using MakeRoom = RoomEngine* (*)(const RoomEngine::Options* options, RoomEngine::Events* events);
    static constexpr const char* makeRoomSymbol = "zazor_make_room";
    // The module's one set of audio devices, which its rooms use.
    using AudioDevices = RoomAudioDevices* (*)();
    static constexpr const char* audioDevicesSymbol = "zazor_room_audio_devices";
    // A new camera telling `events` of what it did.
    using MakeCamera = RoomCamera* (*)(RoomCamera::Events* events);
    static constexpr const char* makeCameraSymbol = "zazor_make_camera";
    // The module's one view of the cameras and microphones.
    using CaptureDevices = RoomCaptureDevices* (*)();
    static constexpr const char* captureDevicesSymbol = "zazor_room_capture_devices";

    // Builds rooms through the module; each build gives none when the
    // module cannot be loaded.
    static RoomClient::Factory factory();
    // Builds cameras through the module; none when it cannot be loaded.
    static MakeCamera cameraMaker();
    // The module's capture devices; none when it cannot be loaded.
    static RoomCaptureDevices* captureDevices();
};
