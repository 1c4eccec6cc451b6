/*
 * Wires a dictation sheet to the platform's recorder and recogniser, to a cloud transcription
 * request and to the user's speech settings. The services are callbacks run later, so they hold
 * the account data by a guarded pointer and test it on each call.
 */
#include "DozudOru/assistant/view/AssistantVoiceCapture.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "api/items/AiTranscript.h"
#include "api/items/TranscriptionBody.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>

namespace AssistantVoiceCapture {

QWidget* sheet(AppData& data, std::function<void(QString)> use)
{
    VoiceCaptureModel::Services services;
    services.makeRecorder = VoicePlatform::shared().makeRecorder;
    services.recognizer = VoicePlatform::shared().recognizer;
    QPointer<AppData> state(&data);
    services.cloud = [state](QByteArray wav, QString locale) -> QCoro::Task<QString> {
        if (!state)
            throw std::runtime_error("the account is closed");
        // Client and request body are locals of the coroutine, so nothing after the wait reads the
        // account data, which may be gone by then.
        const ZazorClient client = state->client();
        const auto body = TranscriptionBody::make(wav, locale, QTimeZone::systemTimeZone(), QDateTime::currentDateTime());
        const AiTranscript transcript = co_await client.makeRequest<AiTranscript>("POST", "api/v1/ai/transcribe", body);
        co_return transcript.text;
    };
    // Asked at the time of use: the cloud needs living account data, a network, loaded preferences
    // and the user's consent to remote speech.
    services.cloudAllowed = [state] {
        return state && state->hasNetwork() && state->preferences() && state->preferences()->aiRemoteSpeech();
    };
    services.locale = [] { return VoicePermission::speechLocale(); };
    auto* model = new VoiceCaptureModel(VoiceRecordings(VoiceRecordings::folderFor(data.userId())), services,
                                        SpeechWAV::maxSeconds);
    return new VoiceCaptureSheet(model, std::move(use));
}

} // namespace AssistantVoiceCapture
