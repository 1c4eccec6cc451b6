#include "testing/ScriptedRoomAudioDevices.h"
#include "testing/ScriptedRoomClient.h"

#include "testing/RunTask.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace scripted_room_test {

QCoro::Task<> joinAndNote(RoomClient& room, std::optional<RoomError::Kind>& failure, bool& finished)
{
    try {
        co_await room.connectTo(QUrl(QStringLiteral("https://media.example.test")), QStringLiteral("token"));
    } catch (const RoomError& error) {
        failure = error.kind();
    }
    finished = true;
}

TEST(ScriptedRoomClient, AHeldJoinEndsWithTheRoomAndScriptedFailuresChangeNothing)
{
    ScriptedRoomClient room;
    room.holdConnect = true;
    std::optional<RoomError::Kind> failure;
    bool finished = false;
    auto joining = joinAndNote(room, failure, finished);
    EXPECT_FALSE(finished);
    EXPECT_EQ(room.state(), RoomClient::State::connecting);
    runTask(room.disconnectFrom());
    for (int i = 0; i < 10 && !finished; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(finished);
    EXPECT_EQ(failure, RoomError::Kind::closed);
    EXPECT_EQ(room.state(), RoomClient::State::disconnected);
    EXPECT_EQ(room.disconnects(), 1);
    runTask(room.disconnectFrom());
    EXPECT_EQ(room.disconnects(), 1);

    ScriptedRoomClient failing;
    runTask(failing.connectTo(QUrl(QStringLiteral("https://media.example.test")), QStringLiteral("token")));
    failing.failMicrophone = RoomError::Kind::media;
    EXPECT_THROW(runTask(failing.setMicrophoneEnabled(true)), RoomError);
    EXPECT_FALSE(failing.localParticipant().microphoneOn);
    EXPECT_THROW(runTask(failing.switchCamera(QStringLiteral("/dev/video1"))), RoomError);
    EXPECT_EQ(failing.microphoneRequests(), QList<bool>{true});
}

TEST(ScriptedRoomAudioDevices, AnUnknownDeviceSelectsTheDefaultAndEveryChoiceIsRecorded)
{
    ScriptedRoomAudioDevices devices;
    devices.setInputs({{QStringLiteral("built-in"), QStringLiteral("Built-in microphone")},
                       {QStringLiteral("usb"), QStringLiteral("USB headset")}});
    devices.setInput(QStringLiteral("usb"));
    EXPECT_EQ(devices.input(), QStringLiteral("usb"));
    EXPECT_EQ(devices.currentInputName(), QStringLiteral("USB headset"));
    devices.setInput(QStringLiteral("gone"));
    EXPECT_EQ(devices.input(), std::nullopt);
    EXPECT_EQ(devices.currentInputName(), QStringLiteral("Built-in microphone"));
    devices.setInput(std::nullopt);
    EXPECT_EQ(devices.inputChoices(), (QList<std::optional<QString>>{QStringLiteral("usb"), QStringLiteral("gone"),
                                                                     std::nullopt}));
    EXPECT_TRUE(devices.outputs().isEmpty());
    EXPECT_EQ(devices.currentOutputName(), QString());
}

}  // namespace scripted_room_test
