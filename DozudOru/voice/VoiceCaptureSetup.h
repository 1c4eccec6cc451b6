#pragma once

class AppData;
class VoiceCaptureModel;

// The capture model of the account that `data` holds: this computer's
// microphone and recogniser, the service's transcription while a network is
// there and the user lets speech go to the service, the speech language,
// and the account's folder of recordings. Every capture sheet starts from it.
namespace VoiceCaptureSetup {

VoiceCaptureModel* model(AppData& data);

} // namespace VoiceCaptureSetup
