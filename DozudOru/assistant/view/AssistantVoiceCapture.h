#pragma once

#include <QtCore/QString>

#include <functional>

class AppData;
class QWidget;

// The dictation sheet of the assistant composer: a take recorded on this
// computer, turned into text on the device or by the service's
// transcription, and handed to `use`.
namespace AssistantVoiceCapture {

QWidget* sheet(AppData& data, std::function<void(QString)> use);

} // namespace AssistantVoiceCapture
