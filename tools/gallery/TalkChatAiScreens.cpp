/*
 * Registers three gallery screens for the chat AI: asking a question, the chat's AI settings and
 * the user's personal choice of models. Each builder opens a session on the workspace's data and
 * fills the sheet with fixed values that depend on the state string. Only the ask sheet gets a
 * prepared service answer; the two settings sheets receive their values and the shared list of
 * models as arguments.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/chatai/TalkAiAskSheet.h"
#include "DozudOru/calls/chatai/TalkAiSettingsSheet.h"
#include "DozudOru/calls/chatai/TalkPersonalAiSheet.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace talk_chat_ai_screens {

using namespace Components::Schemas;

// Makes the AI state of a chat as JSON in which only "ready" varies. The marker stands without
// quotes, so the words true and false arrive as JSON booleans, not as strings.
QByteArray aiState(bool ready)
{
    return QStringLiteral(R"({"enabled":true,"ready":%1,"scopedContext":true,"attachments":true,"source":"shared",
        "provider":"anthropic","billingToken":"b1","speechProvider":"openai","speechBillingToken":"b2","speech":true,
        "recordingSpeechBillingToken":"b3","remainingUser":4,"remainingChat":17,"keyConfigured":true,
        "payer":"shared","recordingPayer":"personal"})")
        .arg(ready ? "true" : "false")
        .toUtf8();
}

// The models offered by both settings sheets. The last field marks a speech model, so openai and
// yandex have one of each sort and anthropic has text only.
QList<TalkAiModelChoice> choices()
{
    using Provider = TalkAiModelChoice::ProviderPayload;
    return {{Provider::openai, QStringLiteral("gpt-4.1"), false},
            {Provider::openai, QStringLiteral("gpt-4o-transcribe"), true},
            {Provider::anthropic, QStringLiteral("claude-sonnet"), false},
            {Provider::yandex, QStringLiteral("yandexgpt"), false},
            {Provider::yandex, QStringLiteral("speechkit"), true}};
}

const bool registered = [] {
    Gallery::add({QStringLiteral("talk-ai-ask"),
                  {QStringLiteral("question"), QStringLiteral("message"), QStringLiteral("recording"),
                   QStringLiteral("unavailable")},
                  QSize(480, 520), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The path names thread "t1", the id handed to the sheet below; they must
                      // stay equal for the answer to be found. It is set before the sheet exists,
                      // and "ready" is false for "unavailable" alone.
                      workspace.service().answer(QStringLiteral("GET /api/v1/talk/threads/t1/ai"), 200,
                                                 aiState(state != QStringLiteral("unavailable")));
                      // The states "question" and "unavailable" keep this typed question. The
                      // other two replace the whole prompt, leaving the question empty and
                      // pointing at message "m1" with its text, or at recording "r1".
                      TalkAiPrompt prompt(QStringLiteral("What did we agree about the weekend?"));
                      if (state == QStringLiteral("message"))
                          prompt = TalkAiPrompt(QString(), {}, QStringLiteral("m1"), {},
                                                QStringLiteral("Let’s meet on Saturday at ten and take the kids "
                                                               "to the lake if the weather holds."));
                      else if (state == QStringLiteral("recording"))
                          prompt = TalkAiPrompt(QString(), {}, {}, {}, {}, QStringLiteral("r1"), true);
                      return new TalkAiAskSheet(TalkAiSession::of(workspace.data()), QStringLiteral("t1"), prompt, {});
                  }});
    Gallery::add({QStringLiteral("talk-ai-settings"), {QStringLiteral("personal"), QStringLiteral("key")},
                  QSize(520, 560), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Both states share the provider, model, folder and daily limits; only the
                      // source changes, so the two pictures differ in what the sheet makes of it.
                      TalkAiSettings value;
                      value.source = state == QStringLiteral("key") ? TalkAiSource::key : TalkAiSource::personal;
                      value.provider = TalkAiSettings::ProviderPayload::yandex;
                      value.model = QStringLiteral("yandexgpt");
                      value.folderId = QStringLiteral("b1g2c3");
                      value.perUserDay = 20;
                      value.perChatDay = 1500;
                      return new TalkAiSettingsSheet(TalkAiSession::of(workspace.data()), QStringLiteral("t1"),
                                                     choices(), value, {});
                  }});
    Gallery::add({QStringLiteral("talk-ai-personal"), {QStringLiteral("chosen"), QStringLiteral("default")},
                  QSize(480, 360), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // For "default" both text and voice stay unset, which is how the sheet is
                      // told that nothing was chosen.
                      PersonalTalkAiSettings initial;
                      if (state == QStringLiteral("chosen")) {
                          initial.text = PersonalTalkAiChoice{PersonalTalkAiChoice::ProviderPayload::anthropic,
                                                              QStringLiteral("claude-sonnet")};
                          // "whisper-1" is not in choices(), unlike the text model above, so this
                          // state also shows how the sheet treats a stored model that the list
                          // does not offer.
                          initial.voice = PersonalTalkAiChoice{PersonalTalkAiChoice::ProviderPayload::openai,
                                                               QStringLiteral("whisper-1")};
                      }
                      return new TalkPersonalAiSheet(TalkAiSession::of(workspace.data()), initial, choices(),
                                                     {});
                  }});
    return true;
}();

}  // namespace talk_chat_ai_screens
