/*
 * Connects voice capture to an open account. The model's services are closures that ask the
 * account, the platform and the network anew on each call, so a change made while a capture is
 * open counts from the next call. Those that reach the account hold it by QPointer and check it
 * first, since they can run after it is gone. The sheet makers build nothing themselves: they
 * return a function that presentModels later runs on a host, passing it the callback that closes
 * the sheet.
 */
#include "DozudOru/voice/VoiceCaptureSetup.h"

#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "api/items/AiSpeechStatus.h"
#include "api/items/AiTranscript.h"
#include "design-system/ui/SheetHost.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <stdexcept>

namespace VoiceCaptureSetup {

// The model comes back without a parent, so the caller owns it until it gets one;
// VoiceCaptureSheet takes it as a child. The inhibitor, pause and clock stay unset, which leaves
// the model its defaults.
VoiceCaptureModel* model(AppData& data)
{
    VoiceCaptureModel::Services services;
    services.makeRecorder = VoicePlatform::shared().makeRecorder;
    services.recognizer = VoicePlatform::shared().recognizer;
    // A desktop asks no permission: without a usable audio input the
    // program has no access to a microphone.
    services.microphoneAllowed = [] {
        const std::function<VoicePlatform::Microphone()>& microphone = VoicePlatform::shared().microphone;
        // Only an explicit denial stops a take; a platform that has no microphone check counts as
        // allowed.
        return !microphone || microphone() != VoicePlatform::Microphone::denied;
    };
    // The sheet may outlive the account it was opened in.
    const QPointer<AppData> state(&data);
    services.cloud = [state](QByteArray wav, QString locale) -> QCoro::Task<QString> {
        if (!state)
            throw std::runtime_error("the account is closed");
        // The client is held in the coroutine itself, and the account is not touched after the
        // await, during which it may close.
        const ZazorClient client = state->client();
        // The service is told the interface language; the recognition
        // language picked here is this computer's own.
        if (state->preferences() && !state->preferences()->locale().isEmpty())
            locale = state->preferences()->locale();
        const AiTranscript transcript = co_await client.transcribe(wav, locale);
        co_return transcript.text;
    };
    services.cloudAllowed = [state] {
        return state && state->preferences()
               && AiOfflinePolicies::remoteSpeech(state->deviceModels().offlinePolicy(), state->hasNetwork(),
                                                  state->preferences()->aiRemoteSpeech());
    };
    services.locale = [] { return VoicePermission::speechLocale(); };
    services.waitsForConnection = [state] {
        // A closed account answers false here, so it never holds a take back as offline.
        return state && !state->hasNetwork()
               && state->deviceModels().offlinePolicy() == AiOfflinePolicy::waitForConnection;
    };
    services.chooseCloud = [state] {
        if (state && state->preferences())
            state->preferences()->setAiRemoteSpeech(true);
    };
    services.cloudStatus = [state]() -> QCoro::Task<std::optional<int>> {
        // A guest has no account for the service to transcribe for.
        if (!state || state->isLocal())
            co_return std::nullopt;
        const ZazorClient client = state->client();
        const AiSpeechStatus status = co_await client.speechStatus();
        if (!status.isReady())
            co_return std::nullopt;
        // Clamped while still 64 bits wide, so a huge value cannot wrap in the cast; an answer of
        // 0 becomes 1 second.
        co_return int(std::clamp<qint64>(status.maxSeconds, 1, SpeechWAV::maxSeconds));
    };
    return new VoiceCaptureModel(services, SpeechWAV::maxSeconds);
}

ModelsSheet modelsSheet(AppData& data, Session* session, std::optional<QString> focus)
{
    // The empty function is the signal for no models button, and presentModels ignores it.
    if (data.isLocal())
        return {};
    return keysSheet(data, session, std::move(focus));
}

ModelsSheet keysSheet(AppData& data, Session* session, std::optional<QString> focus)
{
    const QPointer<AppData> state(&data);
    const QPointer<Session> signedIn(session);
    // The closure is not mutable, so the focus survives a call and the maker can build the sheet
    // again.
    return [state, signedIn, focus = std::move(focus)](std::function<void()> done) -> QWidget* {
        if (!state)
            return nullptr;
        return AiSettingsView::keysSheet(*state, signedIn, focus, std::move(done));
    };
}

ModelsSheet settingsSheet(AppData& data, Session* session)
{
    const QPointer<AppData> state(&data);
    const QPointer<Session> signedIn(session);
    return [state, signedIn](std::function<void()> done) -> QWidget* {
        if (!state)
            return nullptr;
        // Opened on "More", where speech on this computer is set.
        return AiSettingsView::sheet(*state, signedIn, std::move(done), true);
    };
}

void presentModels(SheetHost& host, ModelsSheet make)
{
    if (!make || host.isPresented())
        return;
    const QPointer<SheetHost> shown(&host);
    // Done may be pressed after the host is gone, hence the guarded pointer; presenting an empty
    // maker closes the sheet.
    host.present(QStringLiteral("models"), [make = std::move(make), shown]() -> QWidget* {
        return make([shown] {
            if (shown)
                shown->present(QString(), {});
        });
    });
}

} // namespace VoiceCaptureSetup
