/*
 * Turns the platform's microphone and speech recogniser states into one shared State, asks for
 * access, and settles which locale speech is recognised in. Each call goes through
 * VoicePlatform::shared(), so a platform put in later takes effect on the next call. The locale
 * choice reads the stored setting first and consults the recogniser only when that is empty.
 */
#include "DozudOru/voice/VoicePermission.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "l10n/engine/L10n.h"
#include "platform/audio/SpeechRecognizer.h"

#include <QtCore/QLocale>
#include <QtCore/QSettings>

#include <algorithm>

namespace voice_permission {

VoicePermission::State fromMicrophone(VoicePlatform::Microphone state)
{
    switch (state) {
    case VoicePlatform::Microphone::granted:
        return VoicePermission::State::granted;
    case VoicePlatform::Microphone::denied:
        return VoicePermission::State::denied;
    case VoicePlatform::Microphone::undetermined:
        // Leaves the switch for the shared return below, which also gives every path of the
        // function a value.
        break;
    }
    return VoicePermission::State::undetermined;
}

VoicePermission::State fromSpeech(SpeechRecognizer::Authorization state)
{
    switch (state) {
    case SpeechRecognizer::Authorization::granted:
        return VoicePermission::State::granted;
    case SpeechRecognizer::Authorization::denied:
        return VoicePermission::State::denied;
    case SpeechRecognizer::Authorization::undetermined:
        break;
    }
    return VoicePermission::State::undetermined;
}

}  // namespace voice_permission

namespace VoicePermission {

State microphone()
{
    return voice_permission::fromMicrophone(VoicePlatform::shared().microphone());
}

State speech()
{
    return voice_permission::fromSpeech(VoicePlatform::shared().recognizer->authorization());
}

bool isReady()
{
    return microphone() == State::granted && speech() == State::granted;
}

QCoro::Task<State> requestMicrophone()
{
    // A desktop has no prompt for it: the answer is the state as it is,
    // where not knowing counts as a refusal.
    const State state = microphone();
    co_return state == State::granted ? State::granted : State::denied;
}

QCoro::Task<State> requestSpeech()
{
    // A copy of the shared pointer keeps this recogniser alive while the coroutine waits, even if
    // setShared puts another in its place.
    const std::shared_ptr<SpeechRecognizer> recognizer = VoicePlatform::shared().recognizer;
    const SpeechRecognizer::Authorization answer = co_await recognizer->requestAuthorization();
    // An answer still undetermined becomes denied, so a caller has just two outcomes to handle.
    co_return answer == SpeechRecognizer::Authorization::granted ? State::granted : State::denied;
}

QStringList onDeviceLocales()
{
    QStringList locales = VoicePlatform::shared().recognizer->onDeviceLocales();
    // The order matters to speechLocale, which takes the first match: with de_AT and de_DE on
    // offer, a German interface gets de_AT.
    std::sort(locales.begin(), locales.end());
    return locales;
}

QString speechLocale()
{
    const QString picked = UserDefaults::standard().value(QLatin1String(localeKey)).toString();
    if (!picked.isEmpty())
        return picked;
    const QLocale::Language language = QLocale(L10n::locale()).language();
    for (const QString& identifier : onDeviceLocales()) {
        if (QLocale(identifier).language() == language)
            return identifier;
    }
    return QLocale::system().name();
}

}  // namespace VoicePermission
