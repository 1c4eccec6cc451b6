#include "DozudOru/voice/VoiceCaptureSetup.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "DozudOru/voice/VoiceRecordings.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "api/items/AiTranscript.h"
#include "api/items/TranscriptionBody.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>

#include <stdexcept>

namespace VoiceCaptureSetup {

VoiceCaptureModel* model(AppData& data)
{
    VoiceCaptureModel::Services services;
    services.makeRecorder = VoicePlatform::shared().makeRecorder;
    services.recognizer = VoicePlatform::shared().recognizer;
    // The sheet may outlive the account it was opened in.
    const QPointer<AppData> state(&data);
    services.cloud = [state](QByteArray wav, QString locale) -> QCoro::Task<QString> {
        if (!state)
            throw std::runtime_error("the account is closed");
        const ZazorClient client = state->client();
        const auto body = TranscriptionBody::make(wav, locale, QTimeZone::systemTimeZone(), QDateTime::currentDateTime());
        const AiTranscript transcript = co_await client.makeRequest<AiTranscript>("POST", "api/v1/ai/transcribe", body);
        co_return transcript.text;
    };
    services.cloudAllowed = [state] {
        return state && state->hasNetwork() && state->preferences() && state->preferences()->aiRemoteSpeech();
    };
    services.locale = [] { return VoicePermission::speechLocale(); };
    return new VoiceCaptureModel(VoiceRecordings(VoiceRecordings::folderFor(data.userId())), services,
                                 SpeechWAV::maxSeconds);
}

} // namespace VoiceCaptureSetup
