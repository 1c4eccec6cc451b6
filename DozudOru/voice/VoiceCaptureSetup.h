#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class AppData;
class SheetHost;
class QWidget;
class Session;
class VoiceCaptureModel;

// The capture model of the account that `data` holds: this computer's
// microphone and recogniser, the service's transcription while a network is
// there and the user lets speech go to the service, the speech language,
// and the account's folder of recordings. Every capture sheet starts from it.
namespace VoiceCaptureSetup {

VoiceCaptureModel* model(AppData& data);
using ModelsSheet = std::function<QWidget*(std::function<void()> done)>;

// The maker of the capture sheet's models sheet ("Keys and models", with
// Done, for the use `focus` names or none); none for a guest, whose capture
// sheet offers no models button.
ModelsSheet modelsSheet(AppData& data, Session* session = nullptr, std::optional<QString> focus = std::nullopt);
// The same sheet for everyone, a guest too (the review of a capture offers
// it under every explanation; the sheet itself tells a guest what it can).
ModelsSheet keysSheet(AppData& data, Session* session = nullptr, std::optional<QString> focus = std::nullopt);
// The maker of the AI settings in a sheet, with Done: where a speech model is
// downloaded when the device cannot recognise yet.
ModelsSheet settingsSheet(AppData& data, Session* session = nullptr);
// Shows the models sheet `make` builds on `host`, once; its Done closes it.
void presentModels(SheetHost& host, ModelsSheet make);

} // namespace VoiceCaptureSetup
