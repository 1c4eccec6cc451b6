/*
 * Runs the chat AI models and sheets against a local HTTP server and checks both what they send
 * and what they show. A test queues responses first; requests take them in that order, so the
 * index into server.requests() tells which step sent what. The session gives the models a client
 * for that server and a callback that counts revisions, which goes up after a successful write and
 * before the caller is told. Models are driven directly or through widgets found by object name,
 * and failures are queued as error responses to see what input survives them. Expected texts are
 * English, which the fixture sets before each test.
 */
#include "DozudOru/calls/chatai/TalkAiAskModel.h"
#include "DozudOru/calls/chatai/TalkAiAskSheet.h"
#include "DozudOru/calls/chatai/TalkAiSection.h"
#include "DozudOru/calls/chatai/TalkAiSettingsModel.h"
#include "DozudOru/calls/chatai/TalkAiSettingsSheet.h"
#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"
#include "DozudOru/calls/chatai/TalkPersonalAiModel.h"
#include "DozudOru/calls/chatai/TalkPersonalAiProfileSection.h"
#include "DozudOru/calls/chatai/TalkPersonalAiSheet.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace talk_chat_ai_test {

using namespace Components::Schemas;
using Response = LoopbackServer::Response;

// A body that is empty or not a JSON object gives an empty object, so a comparison with the
// expected fields fails instead of crashing.
QJsonObject bodyOf(const LoopbackServer::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The chat's AI state as the service sends it, with changes on top.
QByteArray state(const QJsonObject& changes = {})
{
    // Text and speech have different providers and tokens here, so a test can tell which of the
    // two a model has picked.
    QJsonObject value{{"enabled", true},
                      {"ready", true},
                      {"scopedContext", true},
                      {"attachments", false},
                      {"source", "shared"},
                      {"provider", "anthropic"},
                      {"billingToken", "bill-text"},
                      {"speechProvider", "yandex"},
                      {"speechBillingToken", "bill-speech"},
                      {"speech", true},
                      {"remainingUser", 3},
                      {"remainingChat", 0},
                      {"keyConfigured", false},
                      {"payer", "energy"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // A null change takes the key out of the answer. {"speech", null} would send no speech
        // field at all, which is not the same as false.
        if (it.value().isNull())
            value.remove(it.key());
        else
            value.insert(it.key(), it.value());
    }
    return QJsonDocument(value).toJson(QJsonDocument::Compact);
}

// A client on the loopback server, a counter for the chats revision.
class ChatAiTest : public ::testing::Test {
protected:
    LoopbackServer server;
    // Clients hold a pointer to this transport and the session's lambdas capture the fixture, so
    // models and sheets have to be locals of the test, which go before the fixture does.
    QtHttpTransport manager;
    int revisions = 0;

    // Many expectations are written as English literals, so the language must not depend on the
    // machine.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    TalkAiSession session()
    {
        ZazorClient::Config config;
        config.baseURL = server.baseUrl();
        config.appVersion = QStringLiteral("1.0.0");
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        // A new client is made from the copied config at each call. The last function is how a
        // model announces a change, and here it just counts.
        return {[this, config] { return ZazorClient(config, &manager); }, [] { return QStringLiteral("u1"); },
                [this] { ++revisions; }};
    }
};

TEST_F(ChatAiTest, AWrittenQuestionIsSentAsTypedAndItsProposalHandedOver)
{
    // The load takes the first answer and the send takes the second.
    server.enqueue(Response::json(200, state()));
    server.enqueue(Response::json(200, R"({"proposal":{"drafts":[{"title":"Milk","source":"chat"}]},"message":{}})"));
    // Two layers keep two cases apart: the outer one is empty while the callback has not run, the
    // inner one is empty when it ran without a proposal.
    std::optional<std::optional<AssistantResult>> told;
    int revisionWhenTold = -1;
    TalkAiAskModel model(session(), QStringLiteral("t/1"), TalkAiPrompt(QStringLiteral("draft")),
                         [&](const std::optional<AssistantResult>& proposal) {
                             told = proposal;
                             // The count is copied at the moment of the call. The 1 expected below
                             // shows that the revision went up before the caller was told, not
                             // after.
                             revisionWhenTold = revisions;
                         });
    bool finished = false;
    QObject::connect(&model, &TalkAiAskModel::finished, [&] { finished = true; });
    runTask(model.load());
    EXPECT_EQ(model.text(), QStringLiteral("draft"));
    // The thread id stays one path segment.
    EXPECT_EQ(server.requests()[0].method, "GET");
    // The slash in "t/1" has to be sent as %2F. Left as it is, it would split the id into two path
    // segments and address something else.
    EXPECT_EQ(server.requests()[0].target, "/api/v1/talk/threads/t%2F1/ai?surface=macos");

    const QString before = model.requestId();
    model.setText(QStringLiteral("  What did we decide?\n"));
    // The id belongs to the text, so an edit replaces it. Sending does not: the body below still
    // carries the id that the model holds afterwards.
    EXPECT_NE(model.requestId(), before);
    EXPECT_EQ(model.transferNotice(), L10n::Talk::Ai::transfer(QStringLiteral("anthropic")));
    EXPECT_EQ(model.payerLine(), QStringLiteral("Your Energy package"));
    model.send();
    EXPECT_TRUE(model.busy());
    model.send();  // a second press while one is on its way sends nothing
    ASSERT_TRUE(waitFor([&] { return !model.busy(); }));
    // One load and one question: the second press has added nothing.
    ASSERT_EQ(server.requestCount(), 2);
    const LoopbackServer::Request sent = server.requests()[1];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/api/v1/talk/threads/t%2F1/ai");
    QJsonObject body = bodyOf(sent);
    // The time zone is that of the machine running the test, so it is checked for being there and
    // then removed before the exact comparison.
    EXPECT_FALSE(body.value("timeZone").toString().isEmpty());
    body.remove("timeZone");
    // The prompt keeps its outer spaces and line break. The consent repeats the provider named in
    // the notice, and the token is the one from the loaded state.
    EXPECT_EQ(body, (QJsonObject{{"requestId", model.requestId()},
                                 {"surface", "macos"},
                                 {"prompt", "  What did we decide?\n"},
                                 {"providerConsent", "anthropic"},
                                 {"billingToken", "bill-text"}}));
    ASSERT_TRUE(told.has_value());
    ASSERT_TRUE(told->has_value());
    EXPECT_EQ((*told)->drafts.value(0).title, QStringLiteral("Milk"));
    EXPECT_EQ(revisionWhenTold, 1);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(model.failed());
}

TEST_F(ChatAiTest, AFailedSendRepeatsTheSameRequestAndAnEditMakesANewOne)
{
    server.enqueue(Response::json(200, state()));
    server.enqueue(Response::json(429, R"({"error":{"code":"talk_rate","message":"Slow down"}})"));
    server.enqueue(Response::json(200, R"({"message":{}})"));
    server.enqueue(Response::json(200, R"({"proposal":{"drafts":[]}})"));
    int told = 0;
    // Starts filled, so finding it empty later proves that the callback ran and brought nothing.
    std::optional<AssistantResult> last = AssistantResult();
    TalkAiAskSheet sheet(session(), QStringLiteral("t1"), TalkAiPrompt(QStringLiteral("Hello")),
                         [&](const std::optional<AssistantResult>& proposal) {
                             ++told;
                             last = proposal;
                         });
    sheet.show();
    TalkAiAskModel& model = sheet.model();
    // The sheet loads the state by itself once shown; before that arrives there is no provider or
    // token to send with.
    ASSERT_TRUE(waitFor([&] { return model.state().has_value(); }));
    auto* send = sheet.findChild<QPushButton*>("talk.ai.ask.send");
    auto* failed = sheet.findChild<QLabel*>("talk.ai.ask.failed");
    auto* field = sheet.findChild<QPlainTextEdit*>("talk.ai.ask.question");
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hello"));
    ASSERT_TRUE(send->isEnabled());

    send->click();
    ASSERT_TRUE(waitFor([&] { return model.failed(); }));
    EXPECT_TRUE(failed->isVisible());
    // A failed send tells nobody and bumps no revision, and the sheet stays open so that the
    // question can be sent again.
    EXPECT_EQ(told, 0);
    EXPECT_EQ(revisions, 0);
    EXPECT_TRUE(sheet.isVisible());
    // Request 0 is the load, so the first question is request 1.
    const QString first = bodyOf(server.requests()[1]).value("requestId").toString();

    send->click();
    // Waits for both the arrival of the request and the handling of its answer, because the server
    // can count a request before the model has finished with it.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 3 && !model.busy(); }));
    EXPECT_EQ(bodyOf(server.requests()[2]).value("requestId").toString(), first);
    // An answer without a proposal still tells the caller, with nothing.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(last.has_value());
    EXPECT_FALSE(sheet.isVisible());

    // An edited question is a new request; a reply without cards is nothing.
    field->setPlainText(QStringLiteral("Hello again"));
    EXPECT_FALSE(model.failed());
    // Filled again, otherwise the empty value left by the previous answer would pass the last
    // check without a new call.
    last = AssistantResult();
    // Sent through the model, as the sheet has already closed after the answer before.
    model.send();
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 4 && !model.busy(); }));
    EXPECT_NE(bodyOf(server.requests()[3]).value("requestId").toString(), first);
    // The answer did hold a proposal, but its list of drafts was empty, and that is passed on as
    // no proposal.
    EXPECT_FALSE(last.has_value());
}

TEST_F(ChatAiTest, EachKindOfPromptNamesItsProviderAndDecidesWhetherItCanBeSent)
{
    const QJsonObject recordingToken{{"recordingSpeechBillingToken", "bill-rec"}, {"recordingPayer", "personal"}};
    struct Case {
        const char* name;
        // Filled by position: question text, voice message, message, file, file name or message
        // text, recording, and a flag that asks for a recording's summary instead of its
        // transcript.
        TalkAiPrompt prompt;
        QJsonObject state;
        QString title;
        // Empty when no provider can be named, in which case there is no notice either.
        std::optional<QString> provider;
        std::optional<QString> notice;
        QString payer;
        bool canSend;
    };
    // Which fields count depends on the prompt. A voice message follows the speech provider and
    // the speech flag. A recording's transcript names openai and needs its own token, without
    // which provider and notice are gone. A summary goes to the text provider and can be sent even
    // with scopedContext false. A file needs attachments, which the base state has off, while a
    // quoted message does not. A typed question has to contain more than white space, and the
    // state has to be ready.
    const QList<Case> cases{
        {"voice message", TalkAiPrompt({}, QStringLiteral("m1")), {}, "Transcribe with Vovuvado", "yandex",
         "Audio goes to yandex. Members see the transcript.", "Shared resource of a chat admin", true},
        {"voice message without speech", TalkAiPrompt({}, QStringLiteral("m1")), {{"speech", false}},
         "Transcribe with Vovuvado", "yandex", "Audio goes to yandex. Members see the transcript.",
         "Shared resource of a chat admin", false},
        {"recording transcript", TalkAiPrompt({}, {}, {}, {}, {}, QStringLiteral("r1")), recordingToken,
         "Transcribe with Vovuvado", "openai", "Audio goes to openai. Members see the transcript.", "Your API key", true},
        {"recording transcript without its token", TalkAiPrompt({}, {}, {}, {}, {}, QStringLiteral("r1")), {},
         "Transcribe with Vovuvado", std::nullopt, std::nullopt, "Shared resource of a chat admin", false},
        {"recording summary without scoped context", TalkAiPrompt({}, {}, {}, {}, {}, QStringLiteral("r1"), true),
         {{"scopedContext", false}}, "Generate summary", "anthropic", "The transcript will be sent to anthropic.",
         "Your Energy package", true},
        {"file without attachments", TalkAiPrompt(QStringLiteral("Why?"), {}, QStringLiteral("m2"),
                                                  QStringLiteral("f1"), QStringLiteral("plan.pdf")),
         {}, "Ask Vovuvado", "anthropic",
         "Your question and the selected file go to anthropic. Chat members can see the answer.",
         "Your Energy package", false},
        {"message", TalkAiPrompt(QStringLiteral("Why?"), {}, QStringLiteral("m2"), {}, QStringLiteral("Lunch?")), {},
         "Ask Vovuvado", "anthropic",
         "Your question and the selected message text go to anthropic. Chat members can see the answer.",
         "Your Energy package", true},
        {"only spaces", TalkAiPrompt(QStringLiteral(" \n\t ")), {}, "Ask Vovuvado", "anthropic",
         L10n::Talk::Ai::transfer(QStringLiteral("anthropic")), "Your Energy package", false},
        {"not ready", TalkAiPrompt(QStringLiteral("Hi")), {{"ready", false}}, "Ask Vovuvado", "anthropic",
         L10n::Talk::Ai::transfer(QStringLiteral("anthropic")), "Your Energy package", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One answer is queued per round and taken by that round's load, so the cases do not
        // affect each other.
        server.enqueue(Response::json(200, state(c.state)));
        TalkAiAskModel model(session(), QStringLiteral("t1"), c.prompt, {});
        runTask(model.load());
        EXPECT_EQ(model.title(), c.title);
        EXPECT_EQ(model.askProvider(), c.provider);
        EXPECT_EQ(model.transferNotice(), c.notice);
        EXPECT_EQ(model.payerLine(), c.payer);
        EXPECT_EQ(model.sendEnabled(), c.canSend);
    }
}

TEST_F(ChatAiTest, RecordingsAndVoiceAreAskedWithTheirOwnTextsAndLongQuestionsAreCut)
{
    TalkAiPrompt transcript({}, {}, {}, {}, {}, QStringLiteral("r1"));
    // body() builds the request from the prompt and the arguments alone, so nothing has to be
    // loaded or sent here.
    TalkAiAskModel recording(session(), QStringLiteral("t1"), transcript, {});
    const AskTalkAiBody diarized = recording.body(QStringLiteral("openai"), QStringLiteral("bill"));
    // A recording has no typed question, so the title of the action goes out as the prompt.
    EXPECT_EQ(diarized.prompt, QStringLiteral("Transcribe with Vovuvado"));
    EXPECT_EQ(diarized.recordingDiarize, true);
    // The other flag is left out, not sent as false; the summary below shows the reverse.
    EXPECT_FALSE(diarized.recordingSummary.has_value());
    EXPECT_EQ(diarized.recordingId, QStringLiteral("r1"));

    TalkAiAskModel summary(session(), QStringLiteral("t1"), TalkAiPrompt({}, {}, {}, {}, {}, QStringLiteral("r1"), true), {});
    const AskTalkAiBody summarised = summary.body(QStringLiteral("anthropic"), QStringLiteral("bill"));
    EXPECT_EQ(summarised.prompt, QStringLiteral("Generate summary"));
    EXPECT_EQ(summarised.recordingSummary, true);
    EXPECT_FALSE(summarised.recordingDiarize.has_value());

    TalkAiAskModel question(session(), QStringLiteral("t1"), TalkAiPrompt(), {});
    // 10 + 4100 = 4110 characters, of which the first 4000 are sent: ten é and 3990 a. The é takes
    // two bytes in UTF-8, so a cut at 4000 bytes would keep just 3990 characters and fail.
    const QString longText = QStringLiteral("é").repeated(10) + QString(4100, QLatin1Char('a'));
    question.setText(longText);
    // The field keeps the whole text; the cut is made when the body is built.
    EXPECT_EQ(question.text(), longText);
    const QString sent = question.body(QStringLiteral("p"), QStringLiteral("b")).prompt;
    EXPECT_EQ(sent, longText.left(4000));
}

TEST_F(ChatAiTest, SettingsSaveTheWholeChoiceAndAFailureKeepsIt)
{
    TalkAiSettings value;
    value.source = TalkAiSource::platform;
    value.provider = TalkAiSettings::ProviderPayload::openai;
    // Missing from the choices below, as a model would be that is no longer offered.
    value.model = QStringLiteral("gpt-old");
    value.speechModel = QString();
    value.folderId = QStringLiteral("folder-1");
    value.perUserDay = 5;
    value.perChatDay = 50;
    QList<TalkAiModelChoice> choices;
    // The speech model and the model of another provider are there to be filtered out of the text
    // rows for openai.
    for (const auto& [provider, model, speech] :
         std::initializer_list<std::tuple<TalkAiModelChoice::ProviderPayload, const char*, bool>>{
             {TalkAiModelChoice::ProviderPayload::openai, "gpt-5", false},
             {TalkAiModelChoice::ProviderPayload::openai, "whisper", true},
             {TalkAiModelChoice::ProviderPayload::yandex, "yandexgpt", false}})
        choices.append({provider, QString::fromUtf8(model), speech});
    int saved = 0;
    TalkAiSettingsSheet sheet(session(), QStringLiteral("t1"), choices, value, [&] { ++saved; });
    sheet.show();
    TalkAiSettingsModel& model = sheet.model();
    auto* source = sheet.findChild<QComboBox*>("talk.ai.settings.source");
    auto* save = sheet.findChild<QPushButton*>("talk.ai.settings.save");
    auto* key = sheet.findChild<QLineEdit*>("talk.ai.settings.key");
    auto* consent = sheet.findChild<QCheckBox*>("talk.ai.settings.consent");
    auto* textModel = sheet.findChild<QComboBox*>("talk.ai.settings.model");
    // The form's toggles (remove the key, the sharing consent) are switches.
    for (const QCheckBox* toggle : sheet.findChildren<QCheckBox*>())
        EXPECT_TRUE(toggle->property("zazorSwitch").toBool()) << toggle->objectName().toStdString();

    // A saved "platform" has no row; the missing model shows disabled after "Default".
    EXPECT_EQ(source->currentIndex(), -1);
    // A row is a label, the value behind it and whether it can be picked. Keeping the saved model
    // as a disabled row shows what is in use without offering it again.
    EXPECT_EQ(model.modelRows(false),
              (QList<TalkAiModelPicker::Row>{{"Default", ""}, {"gpt-old", "gpt-old", false}, {"gpt-5", "gpt-5"}}));
    EXPECT_FALSE(sheet.findChild<QWidget*>("talk.ai.settings.provider")->isVisible());

    // A chat key: provider rows, key rows, and Save waits for consent.
    source->setCurrentIndex(source->findData("key"));
    // Setting the index in code does not emit activated(), which Qt keeps for the user's choice,
    // so the test emits it.
    Q_EMIT source->activated(source->currentIndex());
    EXPECT_TRUE(key->isVisible());
    EXPECT_TRUE(textModel->isVisible());
    EXPECT_EQ(textModel->currentText(), QStringLiteral("gpt-old"));
    EXPECT_FALSE(save->isEnabled());
    key->setText(QStringLiteral("sk-secret"));
    // The same goes for textEdited(), which setText() does not emit.
    Q_EMIT key->textEdited(key->text());
    // A press on the consent's text flips its switch.
    auto* consentText = consent->parentWidget()->findChild<QLabel*>();
    ASSERT_NE(consentText, nullptr);
    QTest::mouseClick(consentText, Qt::LeftButton);
    EXPECT_TRUE(consent->isChecked());
    EXPECT_TRUE(save->isEnabled());

    server.enqueue(Response::json(500, R"({"error":{"code":"x","message":"Down"}})"));
    save->click();
    // The model is busy as soon as the click returns, so the wait below cannot end before the
    // request has begun.
    EXPECT_TRUE(model.busy());
    ASSERT_TRUE(waitFor([&] { return !model.busy(); }));
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(sheet.findChild<QLabel*>("talk.ai.settings.failed")->isVisible());
    EXPECT_EQ(saved, 0);
    // The typed key and the consent outlive the failure, so the user can press Save again without
    // entering them anew.
    EXPECT_EQ(key->text(), QStringLiteral("sk-secret"));
    EXPECT_TRUE(consent->isChecked());
    const LoopbackServer::Request refused = server.requests()[0];
    EXPECT_EQ(refused.method, "PATCH");
    EXPECT_EQ(refused.path(), QStringLiteral("/api/v1/talk/threads/t1/ai"));
    // The whole form is sent and not just what changed: the old model, the empty speech model, the
    // folder and both limits go along with the new key.
    EXPECT_EQ(bodyOf(refused), (QJsonObject{{"source", "key"},
                                            {"provider", "openai"},
                                            {"model", "gpt-old"},
                                            {"speechModel", ""},
                                            {"folderId", "folder-1"},
                                            {"perUserDay", 5},
                                            {"perChatDay", 50},
                                            {"key", "sk-secret"},
                                            {"clearKey", false},
                                            {"sharingConsent", true}}));

    // A new provider resets both models; the next save clears the failure.
    model.setProvider(TalkAiSettings::ProviderPayload::yandex);
    EXPECT_EQ(model.value().model, QString());
    model.setProvider(TalkAiSettings::ProviderPayload::openai);
    // Going back to openai does not bring "gpt-old" back, since the reset discards the old choice.
    EXPECT_EQ(model.value().model, QString());
    server.enqueue(Response::json(200, state()));
    save->click();
    // Checked before the answer is awaited: the old failure disappears when the new save begins,
    // not when it succeeds.
    EXPECT_FALSE(model.failed());
    ASSERT_TRUE(waitFor([&] { return saved == 1; }));
    // The key is dropped from the model once the service has accepted it.
    EXPECT_EQ(model.key(), QString());
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(ChatAiTest, SettingsLimitsAreWholeNumbersOfTheDesktopLocaleWithNoRangeOfTheirOwn)
{
    TalkAiSettings value;
    value.source = TalkAiSource::off;
    // Above 2147483647, the largest signed 32-bit number, so a limit kept in a plain int anywhere
    // on the way would show up as another value.
    value.perUserDay = 5'000'000'000;
    value.perChatDay = -2;
    TalkAiSettingsSheet sheet(session(), QStringLiteral("t1"), {}, value, {});
    sheet.show();
    const QLocale desktop = QLocale::system();
    auto* perUser = sheet.findChild<QLineEdit*>("talk.ai.settings.perUser");
    auto* perChat = sheet.findChild<QLineEdit*>("talk.ai.settings.perChat");
    ASSERT_TRUE(perUser && perChat);
    // Saved limits show unclamped, written as the desktop writes numbers.
    EXPECT_EQ(perUser->text(), desktop.toString(qint64(5'000'000'000)));
    EXPECT_EQ(perChat->text(), desktop.toString(qint64(-2)));

    struct Case {
        QString typed;
        qint64 stored;
    };
    // The steps build on each other. 7000000000 and then -40 are stored; "twelve" and the empty
    // text are not numbers and leave -40 in place, so half-typed input cannot wipe a limit.
    for (const Case& step : {Case{desktop.toString(qint64(7'000'000'000)), 7'000'000'000},
                             Case{QStringLiteral("-40"), -40}, Case{QStringLiteral("twelve"), -40},
                             Case{QString(), -40}}) {
        perUser->setText(step.typed);
        // Emitted by hand, because setText() alone would not count as typing and the model would
        // not hear of it.
        Q_EMIT perUser->textEdited(step.typed);
        EXPECT_EQ(sheet.model().value().perUserDay, step.stored) << step.typed.toStdString();
    }
    // Leaving the field writes the limit it holds again.
    Q_EMIT perUser->editingFinished();
    // The last step left the field empty while the model held -40, so leaving the field brings the
    // two back together.
    EXPECT_EQ(perUser->text(), desktop.toString(qint64(-40)));
    EXPECT_EQ(sheet.model().body().perUserDay, -40);
}

TEST_F(ChatAiTest, SettingsBodyForSourcesWithoutAProvider)
{
    TalkAiSettings value;
    value.source = TalkAiSource::shared;
    value.provider = TalkAiSettings::ProviderPayload::anthropic;
    TalkAiSettingsModel model(session(), QStringLiteral("t1"), {}, value, {});
    // Typed before the source changes, to see what becomes of a key that the new source has no use
    // for.
    model.setKey(QStringLiteral("typed earlier"));
    model.setSource(TalkAiSource::personal);
    // Nothing asks for the sharing consent with this source, so Save does not wait for it, and the
    // body leaves the field out instead of sending false.
    EXPECT_TRUE(model.saveEnabled());
    const UpdateTalkAiBody body = model.body();
    EXPECT_EQ(body.key, QStringLiteral("typed earlier"));
    EXPECT_EQ(body.clearKey, false);
    EXPECT_FALSE(body.sharingConsent.has_value());
    // The provider stays in the body even though a personal source does not choose one.
    EXPECT_EQ(body.provider, UpdateTalkAiBody::ProviderPayload::anthropic);
}

TEST_F(ChatAiTest, PersonalModelsMapLabelsBackToTheirSlots)
{
    PersonalTalkAiSettings initial;
    initial.text = PersonalTalkAiChoice{PersonalTalkAiChoice::ProviderPayload::openai, QStringLiteral("retired")};
    // The same provider and model stand here once for text and once for speech. Both get the label
    // "openai / gpt", so the slot has to decide which one is meant.
    const QList<TalkAiModelChoice> choices{{TalkAiModelChoice::ProviderPayload::openai, QStringLiteral("gpt"), false},
                                           {TalkAiModelChoice::ProviderPayload::openai, QStringLiteral("gpt"), true},
                                           {TalkAiModelChoice::ProviderPayload::yandex, QStringLiteral("speech"), true}};
    int reloads = 0;
    int revisionAtReload = -1;
    auto reload = [&]() -> QCoro::Task<> {
        // Copied at the time of the reload, to show that the revision went up before it.
        revisionAtReload = revisions;
        ++reloads;
        co_return;
    };
    TalkPersonalAiControl control(session(), reload);
    // Without settings the control hides itself, even when there are models to choose from.
    control.setState(std::nullopt, choices);
    EXPECT_TRUE(control.isHidden());
    control.setState(initial, choices);
    control.show();
    control.findChild<QPushButton*>("talk.ai.personalSettings")->click();
    ASSERT_TRUE(control.isOpen());
    // The sheet sits in the host's dialog, so it is looked up there by its frame class and then
    // cast to the type that has the model.
    auto* sheet = qobject_cast<TalkPersonalAiSheet*>(control.sheet().dialog()->findChild<TalkAiSheetFrame*>());
    ASSERT_NE(sheet, nullptr);
    TalkPersonalAiModel& model = sheet->model();
    // The retired choice stays selectable after "Default"; audio starts at "Default".
    EXPECT_EQ(model.text(), QStringLiteral("openai / retired"));
    // Here the label is the value too, and the retired model can still be picked, unlike in the
    // chat's settings where its row is disabled.
    EXPECT_EQ(model.rows(false), (QList<TalkAiModelPicker::Row>{{"Default", ""},
                                                                {"openai / retired", "openai / retired", true},
                                                                {"openai / gpt", "openai / gpt"}}));
    EXPECT_EQ(model.voice(), QString());
    // "Default", "openai / gpt" and "yandex / speech"; the text-only entry is left out.
    EXPECT_EQ(model.rows(true).size(), 3);

    server.enqueue(Response::json(500, R"({"error":{"code":"x","message":"Down"}})"));
    model.setVoice(QStringLiteral("openai / gpt"));
    model.save();
    ASSERT_TRUE(waitFor([&] { return !model.busy(); }));
    EXPECT_TRUE(model.failed());
    // A failed save does not reload, which could have replaced the choice that the next check
    // finds unchanged.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(model.voice(), QStringLiteral("openai / gpt"));
    // Saved without picking again: the retired text model is cleared.
    EXPECT_EQ(bodyOf(server.requests()[0]),
              (QJsonObject{{"text", QJsonValue::Null}, {"voice", QJsonObject{{"provider", "openai"}, {"model", "gpt"}}}}));

    server.enqueue(Response::json(200, R"({"text":null,"voice":null})"));
    // The empty value is the "Default" row and goes out as null, not as an empty string.
    model.setText(QString());
    model.setVoice(QStringLiteral("yandex / speech"));
    model.save();
    ASSERT_TRUE(waitFor([&] { return reloads == 1; }));
    EXPECT_EQ(revisionAtReload, 1);
    EXPECT_EQ(server.requests()[1].method, "PUT");
    EXPECT_EQ(bodyOf(server.requests()[1]), (QJsonObject{{"text", QJsonValue::Null},
                                                         {"voice", QJsonObject{{"provider", "yandex"}, {"model", "speech"}}}}));
    // The sheet closes only after the reload has been run, so its closing is waited for
    // separately.
    ASSERT_TRUE(waitFor([&] { return !control.isOpen(); }));
}

TEST_F(ChatAiTest, ProfileSectionShowsTheControlOnlyWithPersonalSettings)
{
    // A valid answer without personal settings: the state is there, yet the control has nothing to
    // edit and stays hidden.
    server.enqueue(Response::json(200, R"({"modelChoices":[]})"));
    TalkPersonalAiProfileSection section(session());
    section.show();
    ASSERT_TRUE(waitFor([&] { return section.state().has_value(); }));
    EXPECT_EQ(server.requests()[0].path(), QStringLiteral("/api/v1/talk/ai/personal"));
    EXPECT_TRUE(section.control().isHidden());

    // Settings with both choices null are still settings. Their presence shows the control, not
    // what they hold.
    server.enqueue(Response::json(200, R"({"personalSettings":{"text":null,"voice":null}})"));
    runTask(section.load());
    EXPECT_FALSE(section.control().isHidden());
    server.enqueue(Response::json(500, R"({"error":{"code":"x","message":"Down"}})"));
    runTask(section.load());
    // The failed load drops the state of the earlier success, so old settings cannot be edited by
    // mistake.
    EXPECT_FALSE(section.state().has_value());
    EXPECT_TRUE(section.control().isHidden());
}

TEST_F(ChatAiTest, TheSectionFollowsTheStateAndReloadsAfterASentQuestion)
{
    TalkAiSection section(session(), QStringLiteral("t1"));
    EXPECT_FALSE(section.shows());
    // The state goes through the same JSON parsing as a real answer, so field names are covered as
    // well.
    auto stateWith = [](const QJsonObject& changes) {
        return TalkAiState::fromJson(QJsonDocument::fromJson(state(changes)).object());
    };
    const QJsonObject settings{{"source", "shared"}, {"provider", "openai"}, {"model", ""}, {"speechModel", ""},
                               {"folderId", ""}, {"perUserDay", 5}, {"perChatDay", 20}};
    struct Case {
        const char* name;
        QJsonObject changes;
        // The rows as they stand inside the section, shown or not.
        bool shows, ask, askEnabled, unavailable, disabled, settings;
    };
    // The flags follow the order of the struct. When AI is off, the ask button is hidden but still
    // enabled, since enabling follows `ready` alone. Off without settings leaves nothing to do, so
    // the whole section is hidden; with settings it stays, so that AI can be turned on again.
    const QList<Case> cases{
        {"off without settings", {{"enabled", false}}, false, false, true, false, true, false},
        {"off with settings", {{"enabled", false}, {"settings", settings}}, true, false, true, false, true, true},
        {"on, not ready", {{"ready", false}}, true, true, false, true, false, false},
        {"on and ready", {{"settings", settings}}, true, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        section.setState(stateWith(c.changes));
        EXPECT_EQ(section.shows(), c.shows);
        auto* ask = section.findChild<QPushButton*>("talk.ai.section.ask");
        // isHidden() looks at the widget's own flag. isVisible() would be false for each row here,
        // because the section itself has not been shown yet.
        EXPECT_EQ(!ask->isHidden(), c.ask);
        EXPECT_EQ(ask->isEnabled(), c.askEnabled);
        EXPECT_EQ(!section.findChild<QLabel*>("talk.ai.section.unavailable")->isHidden(), c.unavailable);
        EXPECT_EQ(!section.findChild<QLabel*>("talk.ai.section.disabled")->isHidden(), c.disabled);
        EXPECT_EQ(!section.findChild<QPushButton*>("talk.ai.section.settings")->isHidden(), c.settings);
    }
    // From remainingUser 3 and remainingChat 0 in the base state; a zero is written out and not
    // left away.
    EXPECT_EQ(section.findChild<QLabel*>("talk.ai.section.remaining")->text(),
              QStringLiteral("Today: you 3, chat 0. Resets at 00:00 UTC."));

    // A question sent from the section's sheet reloads the state once.
    section.show();
    // Taken in turn by the sheet's load, by the question and by the reload that follows it.
    server.enqueue(Response::json(200, state()));
    server.enqueue(Response::json(200, R"({"message":{}})"));
    server.enqueue(Response::json(200, state({{"remainingUser", 2}})));
    std::optional<TalkAiState> reported;
    // Connected after the states were set by hand, so the value caught here is the one from the
    // reload.
    QObject::connect(&section, &TalkAiSection::stateChanged, [&](const std::optional<TalkAiState>& value) { reported = value; });
    section.findChild<QPushButton*>("talk.ai.section.ask")->click();
    ASSERT_TRUE(section.isAsking());
    auto* sheet = section.findChild<TalkAiAskSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return sheet->model().state().has_value(); }));
    sheet->model().setText(QStringLiteral("Summary?"));
    sheet->model().send();
    ASSERT_TRUE(waitFor([&] { return reported.has_value(); }));
    // The 2 is in the third answer alone; the earlier states said 3, so this value must be the
    // reloaded one.
    EXPECT_EQ(reported->remainingUser, 2);
    // Load, question and a single reload, although the sheet both reports its answer and closes.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_FALSE(section.isAsking());

    // A failed reload hides the section.
    server.enqueue(Response::json(500, R"({"error":{"code":"x","message":"Down"}})"));
    // The section treats a failed load as having no state, and does not go on showing the last
    // known one.
    runTask(section.load());
    EXPECT_FALSE(section.state().has_value());
    EXPECT_TRUE(section.isHidden());
}

}  // namespace talk_chat_ai_test
