#pragma once

#include <functional>

class AppData;
class QWidget;
class Session;
class VoiceCaptureModel;

// The capture model of the account that `data` holds: this computer's
// microphone and recogniser, the service's transcription while a network is
// there and the user lets speech go to the service, the speech language,
// and the account's folder of recordings. Every capture sheet starts from it.
namespace VoiceCaptureSetup {

VoiceCaptureModel* model(AppData& data);
// The maker of the capture sheet's models sheet ("Keys and models", with
// Done); none for a guest, who has no models to set there.
std::function<QWidget*(std::function<void()> done)> modelsSheet(AppData& data, Session* session = nullptr);

} // namespace VoiceCaptureSetup
