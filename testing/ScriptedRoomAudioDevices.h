#pragma once

#include "platform/room/RoomAudioDevices.h"
#include <vector>

// Audio devices for tests: the lists the test sets, and the choices made.
class ScriptedRoomAudioDevices final : public RoomAudioDevices {
public:
    QList<Device> inputs() const override { return inputs_; }
    QList<Device> outputs() const override { return outputs_; }
    void setInput(const std::optional<QString>& id) override;
    void setOutput(const std::optional<QString>& id) override;
    std::optional<QString> input() const override { return input_; }
    std::optional<QString> output() const override { return output_; }
    QString currentInputName() const override;
    QString currentOutputName() const override;

    // The first device of a list stands for the system's default.
    void setInputs(QList<Device> devices) { inputs_ = std::move(devices); }
    void setOutputs(QList<Device> devices) { outputs_ = std::move(devices); }
    // Every choice made, in order (none for the default).
    QList<std::optional<QString>> inputChoices() const { return {inputChoices_.begin(), inputChoices_.end()}; }
    QList<std::optional<QString>> outputChoices() const { return {outputChoices_.begin(), outputChoices_.end()}; }

private:
    QList<Device> inputs_;
    QList<Device> outputs_;
    std::optional<QString> input_;
    std::optional<QString> output_;
    // Kept in vectors: appending an optional to a QList trips a false
    // maybe-uninitialized warning in GCC 12.
    std::vector<std::optional<QString>> inputChoices_;
    std::vector<std::optional<QString>> outputChoices_;
};
