#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QStringList>

// The one place that reads and asks for the microphone and speech
// recognition permissions and chooses the recognition language. Nothing is
// cached: every read asks the platform (VoicePlatform) again.
namespace VoicePermission {

enum class State { undetermined, granted, denied };

State microphone();
State speech();
// Both granted.
bool isReady();
// Never undetermined.
QCoro::Task<State> requestMicrophone();
QCoro::Task<State> requestSpeech();

// The user default with the picked recognition locale; empty: follow the
// interface language.
inline constexpr const char* localeKey = "voice.locale";

// The identifier of the picked locale, exactly as stored; else the first
// on-device locale of the interface language; else this computer's locale.
QString speechLocale();
// Locales that can be recognised on the device, sorted by identifier.
QStringList onDeviceLocales();

}  // namespace VoicePermission
