/*
 * Keeps one chosen id per direction beside the scripted lists and records every request before
 * judging it. A choice is checked against its list only when it is made, so replacing a list later
 * leaves the id in place, and the name lookup then falls back to the first device.
 */
#include "testing/ScriptedRoomAudioDevices.h"

namespace {

// An unset or unlisted id gives the first device's name; an empty list gives an empty string.
QString nameIn(const QList<RoomAudioDevices::Device>& devices, const std::optional<QString>& id)
{
    for (const auto& device : devices)
        if (id && device.id == *id)
            return device.name;
    return devices.isEmpty() ? QString() : devices.first().name;
}

bool listed(const QList<RoomAudioDevices::Device>& devices, const QString& id)
{
    return std::any_of(devices.begin(), devices.end(), [&](const auto& d) { return d.id == id; });
}

}  // namespace

void ScriptedRoomAudioDevices::setInput(const std::optional<QString>& id)
{
    // Recorded even when refused: an unlisted "x" joins the record, yet input() is then empty.
    inputChoices_.push_back(id);
    input_ = id && listed(inputs_, *id) ? id : std::nullopt;
}

void ScriptedRoomAudioDevices::setOutput(const std::optional<QString>& id)
{
    outputChoices_.push_back(id);
    output_ = id && listed(outputs_, *id) ? id : std::nullopt;
}

QString ScriptedRoomAudioDevices::currentInputName() const
{
    return nameIn(inputs_, input_);
}

QString ScriptedRoomAudioDevices::currentOutputName() const
{
    return nameIn(outputs_, output_);
}
