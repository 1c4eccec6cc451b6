/*
 * Drives the assistant's model through the life of a request: the choice of a route, the send, the
 * streamed or on-device answer, and the history, cache and stored intents that outlast a restart.
 * The fixture owns the account's data and the model opened over it. The service is either the base
 * fixture's scripted one or a loopback server reached over HTTP, used where streams and dropped
 * connections matter. Sending is asynchronous, so tests send, wait until sending() is false and
 * then read the state. Some plain tests without the fixture cover error texts, equality and the
 * analytics of requests.
 */
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/model/AssistantRequestAnalytics.h"
#include "DozudOru/assistant/model/AssistantThreadCache.h"
#include "DozudOru/assistant/view/AssistantModelMenu.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/tests/ScriptedLocalModel.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Voice.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LanguageScope.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QUrlQuery>

namespace assistant_model_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;
using Components::Schemas::AiAssistantStatus;
using Route = AiRoute::Route;

// The time serves as both lastAt and createdAt. Values are put in without JSON escaping, so an id
// must not hold a quote or a backslash.
QByteArray chatJson(const QString& id, const QString& lastAt = QStringLiteral("2026-01-15T08:00:00Z"))
{
    return QStringLiteral(R"({"id":"%1","title":"Chat %1","origin":"chat","lastAt":"%2","createdAt":"%2"})")
        .arg(id, lastAt)
        .toUtf8();
}

// All values go in through one arg call, so a "%1" inside a text would not be replaced in its
// turn. They are not escaped, as in chatJson.
QByteArray messageJson(const QString& id, const QString& chatId, const QString& role, const QString& text,
                       const QString& at = QStringLiteral("2026-01-15T08:00:00Z"))
{
    return QStringLiteral(R"({"id":"%1","chatId":"%2","role":"%3","text":"%4","createdAt":"%5"})")
        .arg(id, chatId, role, text, at)
        .toUtf8();
}

// The blank line ends a server-sent event; without it the event would run together with the next
// one. The JSON must stay on one line, because a further line would need a "data:" of its own.
QByteArray event(const QByteArray& json)
{
    return "data: " + json + "\n\n";
}

// Sets the state alone and leaves the rest at its defaults; a test that needs the list of models
// adds it to the result.
AiAssistantStatus status(AiAssistantStatus::StatePayload state)
{
    AiAssistantStatus status;
    status.state = state;
    return status;
}

class AssistantModelTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<AssistantModel> model;
    // Clients made by through() point to this transport. As it is declared after the model, it
    // would be destroyed before it by member order alone; TearDown resets the model while the
    // transport still exists.
    QtHttpTransport manager;

    // No model is made here, because a test first picks the client and often changes the account
    // or its data; open() makes the model afterwards.
    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
    }
    void TearDown() override
    {
        // The model is built over *data, so it has to go before the data does.
        model.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    // A second call on the same data plays a restart of the app: the new model knows just what the
    // former one stored. The reference returned earlier is dead after that, since the former model
    // is destroyed once the new one is built.
    AssistantModel& open(const ZazorClient& with)
    {
        model = std::make_unique<AssistantModel>(*data, with);
        return *model;
    }
    AssistantModel& open() { return open(client()); }

    // The handler holds its own copy of the response, as it runs long after this function has
    // returned. A dropped request still counts as received: the restart test reads its body from
    // the server.
    static void dropEveryRequest(LoopbackServer& server)
    {
        LoopbackServer::Response dropped;
        dropped.dropConnection = true;
        server.setHandler([dropped](const LoopbackServer::Request&) { return std::optional(dropped); });
    }

    // A client of the service played by `server`.
    ZazorClient through(const LoopbackServer& server)
    {
        // Everything but the address comes from the test configuration, so requests differ from
        // those to the scripted service just in travelling over HTTP.
        ZazorClient::Config config = testConfig();
        config.baseURL = server.baseUrl();
        return ZazorClient(config, &manager);
    }

    // Installs the engine under the id "tiny" and selects it, since an installed model that nobody
    // selected is not used by itself. Both settings belong to the present data, so a test that
    // changes the account has to call this again. The returned engine lets the test count the
    // calls or make one fail.
    std::shared_ptr<ScriptedLocalModel> installModel(QStringList answers = {})
    {
        auto engine = std::make_shared<ScriptedLocalModel>(std::move(answers));
        AiConfig::DeviceModel device;
        device.id = QStringLiteral("tiny");
        data->deviceModels().installEngine(device, engine);
        data->deviceModels().setSelectedId(device.id);
        return engine;
    }


    // Collects the phases in the order they were sent, over all requests of the test so far;
    // onboarding and other events are left out.
    QStringList requestPhases() const
    {
        QStringList phases;
        for (const auto& [name, properties] : events)
            if (name == QLatin1String("ai:request"))
                phases.append(properties.value(QStringLiteral("phase")).toString());
        return phases;
    }
};

// Where a request goes, by network, the service's state, the choice of the
// chat, an installed model, the offline policy and the agent's consent; and
// what a refused send says.
TEST_F(AssistantModelTest, RouteAndRefusalFollowNetworkStatusModelPolicyAndConsent)
{
    using State = AiAssistantStatus::StatePayload;
    // A state of nullopt leaves the model without a status. The refusal is a function, so its text
    // is looked up when it is compared and not when the table is built.
    struct Row {
        const char* name;
        bool online;
        std::optional<State> state;
        AiChatSelection selection;
        bool modelInstalled;
        AiOfflinePolicy policy;
        bool agentConsent;
        Route expected;
        std::function<QString()> refusal;
    };
    // Rows with a usable route leave the loop before the refusal is read, so this empty text is
    // not compared with anything.
    const auto none = [] { return QString(); };
    // A chat on the settings may move between service and device, but a named choice is not
    // replaced: "big" stays unavailable although "tiny" is installed. The agent's consent goes
    // before the service: that row is online with a ready service, which alone would give remote,
    // and yet it is refused with the agent's own text. Online refusals say "not ready"; offline
    // the text depends on the policy.
    const QList<Row> rows = {
        {"online, cloud ready", true, State::ready, AiChatSelection::settings(), false, AiOfflinePolicy::device, false,
         Route::remote, none},
        {"online, no key, no model", true, State::noKey, AiChatSelection::settings(), false, AiOfflinePolicy::device,
         false, Route::unavailable, [] { return L10n::Assistant::notReady(); }},
        {"online, no key, model ready", true, State::noKey, AiChatSelection::settings(), true,
         AiOfflinePolicy::device, false, Route::device, none},
        {"status unknown, model ready", true, std::nullopt, AiChatSelection::settings(), true,
         AiOfflinePolicy::device, false, Route::device, none},
        {"offline, waits for connection", false, State::ready, AiChatSelection::settings(), true,
         AiOfflinePolicy::waitForConnection, false, Route::unavailable, [] { return L10n::Ai::Offline::waiting(); }},
        {"offline, device policy, model", false, State::ready, AiChatSelection::settings(), true,
         AiOfflinePolicy::device, false, Route::device, none},
        {"offline, device policy, no model", false, State::ready, AiChatSelection::settings(), false,
         AiOfflinePolicy::device, false, Route::unavailable, [] { return L10n::Ai::Offline::needModel(); }},
        {"device choice, installed", true, State::ready, AiChatSelection::device(QStringLiteral("tiny")), true,
         AiOfflinePolicy::device, false, Route::device, none},
        {"device choice, not installed", true, State::ready, AiChatSelection::device(QStringLiteral("big")), true,
         AiOfflinePolicy::device, false, Route::unavailable, [] { return L10n::Assistant::notReady(); }},
        {"system model here", true, State::ready, AiChatSelection::device(QStringLiteral("apple")), false,
         AiOfflinePolicy::device, false, Route::unavailable, [] { return L10n::Assistant::notReady(); }},
        {"agent consent, no tool installed", true, State::ready, AiChatSelection::settings(), false,
         AiOfflinePolicy::device, true, Route::unavailable,
         [] { return L10n::string(QStringLiteral("ai.localAgent.disconnected")); }},
        {"unknown agent name", true, State::ready, AiChatSelection::agent(QStringLiteral("robot")), false,
         AiOfflinePolicy::device, false, Route::unavailable, [] { return L10n::Assistant::notReady(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets an account named after it, such as "acc-system_model_here", so a model,
        // policy or consent stored for one row cannot decide the next.
        data = account(QStringLiteral("acc-") + QString::fromLatin1(row.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        network->report(row.online);
        AssistantModel& assistant = open();
        if (row.state)
            assistant.setStatus(status(*row.state));
        if (row.modelInstalled)
            installModel();
        data->deviceModels().setOfflinePolicy(row.policy);
        data->macAgent().setAgentConsent(row.agentConsent);
        assistant.setSelection(row.selection);

        EXPECT_EQ(assistant.route(), row.expected);
        // The consent alone decides this, even where no tool is installed; choosing the unknown
        // agent "robot" without consent does not count as using one.
        EXPECT_EQ(assistant.usesAgent(), row.agentConsent);
        // Sending on a usable route would start a request that this loop does not wait for, so
        // just the refused rows go on.
        if (row.expected != Route::unavailable)
            continue;
        EXPECT_FALSE(assistant.send(QStringLiteral("Plan my week"), {}, std::nullopt, std::nullopt,
                                    QStringLiteral("r1")));
        // The refusal is known as soon as send returns, so there is nothing to wait for.
        EXPECT_EQ(assistant.failure(), row.refusal());
        EXPECT_FALSE(assistant.sending());
    }
}

// A guest without a model on this device has nothing to answer with: the
// route is unavailable and a send is refused with why (online, or offline by
// the offline policy), keeping what was typed; a ready model takes over.
TEST_F(AssistantModelTest, AGuestWithoutAModelIsRefusedWithWhyUntilAModelIsReady)
{
    struct Row {
        const char* name;
        bool online;
        AiOfflinePolicy policy;
        std::function<QString()> refusal;
    };
    // The refusals are those an account without a model gets: the general one online, and offline
    // the text of the policy.
    const QList<Row> rows = {
        {"online", true, AiOfflinePolicy::device, [] { return L10n::Assistant::notReady(); }},
        {"offline, waits for connection", false, AiOfflinePolicy::waitForConnection,
         [] { return L10n::Ai::Offline::waiting(); }},
        {"offline, device policy", false, AiOfflinePolicy::device, [] { return L10n::Ai::Offline::needModel(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        data = guest();
        network->report(row.online);
        AssistantModel& assistant = open();
        data->deviceModels().setOfflinePolicy(row.policy);
        EXPECT_EQ(assistant.route(), Route::unavailable);
        EXPECT_FALSE(assistant.canAnswer());
        EXPECT_FALSE(assistant.send(QStringLiteral("Which tasks are stuck?"), {}, std::nullopt, std::nullopt,
                                    QStringLiteral("r1")));
        EXPECT_EQ(assistant.failure(), row.refusal());
        EXPECT_FALSE(assistant.sending());
        EXPECT_TRUE(assistant.messages().isEmpty()) << "nothing is answered for the guest";
        // The text survives the refusal so that it can be given back to the composer, although no
        // retry is offered for it.
        ASSERT_TRUE(assistant.lastInput().has_value());
        EXPECT_EQ(assistant.lastInput()->text, QStringLiteral("Which tasks are stuck?"));
        EXPECT_FALSE(assistant.canRetry());
    }

    // Goes on with the guest and the model of the last row, which had the device policy, and
    // brings the network back.
    network->report(true);
    AssistantModel& assistant = *model;
    // The service is chosen before the model is installed: the ready model then does not stand in
    // for that choice, and the device answers once the chat is back on the settings.
    assistant.setSelection(AiChatSelection::remote(QStringLiteral("openai"), QStringLiteral("gpt")));
    installModel();
    EXPECT_EQ(assistant.route(), Route::unavailable) << "a guest has no cloud";
    assistant.setSelection(AiChatSelection::settings());
    EXPECT_EQ(assistant.route(), Route::device);
    EXPECT_TRUE(assistant.canAnswer());
}

TEST_F(AssistantModelTest, ABlankTextOrAVoiceMessageOffTheServiceIsRefusedQuietly)
{
    AssistantModel& assistant = open();
    installModel();
    // Nothing is left of this text once the spaces and the line break are trimmed, and it is
    // refused before it is remembered as input.
    EXPECT_FALSE(assistant.send(QStringLiteral(" \n "), {}, std::nullopt, std::nullopt, QStringLiteral("r1")));
    EXPECT_FALSE(assistant.lastInput().has_value());
    // Needed for the next check to mean anything: the recording must be refused because the route
    // is the device, which can answer text, and not because there is no route.
    ASSERT_EQ(assistant.route(), Route::device);
    EXPECT_FALSE(assistant.send(QStringLiteral("hello"), {}, std::nullopt, QByteArray("RIFF"), QStringLiteral("r2")));
    // The refusal leaves no text to show, unlike that of a send without a route, which sets one.
    EXPECT_FALSE(assistant.failure().has_value());
    EXPECT_FALSE(assistant.lastInput().has_value());
}

TEST(AssistantModelErrors, CodesBecomeTheirTextsAndEverythingElseTheGeneralOne)
{
    // There is no fixture here to set the language. It has to be set before the table, which looks
    // up its texts while it is built and holds one English sentence written out.
    L10n::configure(QStringLiteral("en"), {});
    // The last two codes differ from known ones in case or by a leading space and get the general
    // text, so codes are neither folded nor trimmed.
    const QList<std::pair<QString, QString>> rows = {
        {"limit_reached", L10n::Voice::Web::limited()},
        {"moderation_blocked", L10n::Ai::Moderation::blocked()},
        {"moderation_unavailable", L10n::Ai::Moderation::unavailable()},
        {"moderation_consent_required", L10n::Ai::Moderation::required()},
        {"assistant_pending", L10n::Assistant::requestPending()},
        {"assistant_interrupted", L10n::Assistant::requestInterrupted()},
        {"assistant_request_changed", L10n::Assistant::requestChanged()},
        {"assistant_unavailable", QStringLiteral("The assistant is not set up")},
        {"failed", L10n::Assistant::failed()},
        {"", L10n::Assistant::failed()},
        {"Limit_Reached", L10n::Assistant::failed()},
        {" assistant_pending", L10n::Assistant::failed()},
    };
    for (const auto& [code, text] : rows)
        EXPECT_EQ(AssistantModel::errorText(code), text) << code.toStdString();
    // Other tests tell a refused send from a failed one by these two texts, which would prove
    // nothing if they were equal.
    EXPECT_NE(L10n::Assistant::failed(), L10n::Assistant::notReady());
}

TEST(AssistantModelLive, EqualityTellsAnAbsentPreviewFromAnEmptyOne)
{
    // An optional that holds an empty array is not equal to one that holds nothing, so "no preview
    // yet" and "an empty preview" stay two states.
    const AssistantModel::Live bare{QStringLiteral("q"), {}, std::nullopt};
    EXPECT_NE(bare, (AssistantModel::Live{QStringLiteral("q"), {}, QByteArray()}));
    EXPECT_NE((AssistantModel::Live{QStringLiteral("q"), {}, QByteArray("a")}),
              (AssistantModel::Live{QStringLiteral("q"), {}, QByteArray("b")}));
    EXPECT_EQ(bare, (AssistantModel::Live{QStringLiteral("q"), {}, std::nullopt}));
}

// A streamed reply: steps and a preview arrive with pauses and build the
// live answer; the finished chat goes first in the list and the request's
// stored intent is gone.
TEST_F(AssistantModelTest, TheLiveAnswerIsAssembledFromTheStream)
{
    LoopbackServer server;
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() == QLatin1String("/api/v1/ai/messages/stream")) {
            // Five events with pauses between them, so the model has to build the answer piece by
            // piece and not from one read. The chat in "done" has a later time than the one in
            // "asked", as an answered chat would.
            return LoopbackServer::Response::eventStream(
                {event(R"({"type":"asked","chat":)" + chatJson("c1") + R"(,"message":)" +
                       messageJson("u1", "c1", "user", "Draw a cat") + "}"),
                 event(R"({"type":"step","step":{"kind":"draw","text":"Sketching"}})"),
                 event(R"({"type":"partial","image":"AAEC"})"),
                 event(R"({"type":"step","step":{"kind":"read","text":"Checking"}})"),
                 event(R"({"type":"done","chat":)" + chatJson("c1", "2026-01-15T09:00:00Z") + R"(,"messages":[)" +
                       messageJson("a1", "c1", "assistant", "Here it is") + "]}")},
                30ms);
        }
        // Any request but the stream gets the chat without messages, so the reply checked below
        // can have come from the stream alone.
        return LoopbackServer::Response::json(200, R"({"chat":)" + chatJson("c1") + R"(,"messages":[],"hasMore":false})");
    });
    AssistantModel& assistant = open(through(server));
    assistant.setStatus(status(AiAssistantStatus::StatePayload::ready));
    QList<AssistantModel::Live> seen;
    // Keeps a copy of the live answer at each change and skips the change that clears it, so the
    // list ends with the last state before the reply was done.
    QObject::connect(&assistant, &AssistantModel::liveChanged, [&] {
        if (assistant.live())
            seen.append(*assistant.live());
    });

    ASSERT_TRUE(assistant.send(QStringLiteral(" Draw a cat "), {}, std::nullopt, std::nullopt, QStringLiteral("r1")));
    // The intent is there as soon as send returns, before any answer. A request cut off later can
    // therefore be found again.
    EXPECT_EQ(assistant.pendingIntents().size(), 1);
    ASSERT_TRUE(waitFor([&] { return !assistant.sending(); }));

    // The four are the question at the send, the first step, the preview and the second step;
    // "asked" and "done" add none.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.first().question, QStringLiteral("Draw a cat"));
    EXPECT_EQ(seen.at(1).steps.size(), 1);
    EXPECT_EQ(seen.at(2).partial, QByteArray::fromBase64("AAEC"));
    EXPECT_EQ(seen.at(3).steps.size(), 2);
    // The second step adds to the list and leaves the preview in place.
    EXPECT_EQ(seen.at(3).partial, QByteArray::fromBase64("AAEC"));
    EXPECT_FALSE(assistant.live().has_value());
    EXPECT_FALSE(assistant.failure().has_value());
    // The question comes from "asked" and the reply from "done".
    ASSERT_EQ(assistant.messages().size(), 2);
    EXPECT_EQ(assistant.messages().last().text, QStringLiteral("Here it is"));
    ASSERT_FALSE(assistant.chats().isEmpty());
    EXPECT_EQ(assistant.chats().first().id, QStringLiteral("c1"));
    // The chat arrived twice, with "asked" and with "done", and must replace itself in the list
    // instead of standing there double.
    EXPECT_EQ(assistant.chats().size(), 1);
    EXPECT_TRUE(assistant.pendingIntents().isEmpty());
    EXPECT_FALSE(assistant.activeRemoteRequestId().has_value());
    EXPECT_EQ(requestPhases(), (QStringList{QStringLiteral("start"), QStringLiteral("answer")}));
    // The body has the trimmed text and the id given to send. It names no chat, because the
    // question starts a new one.
    const QJsonObject body = QJsonDocument::fromJson(server.requests().first().body).object();
    EXPECT_EQ(body.value(QStringLiteral("text")).toString(), QStringLiteral("Draw a cat"));
    EXPECT_EQ(body.value(QStringLiteral("requestId")).toString(), QStringLiteral("r1"));
    EXPECT_FALSE(body.contains(QStringLiteral("chatId")));
}

// The connection drops after the service accepted the question: the model
// polls the chat for the answer the service saved instead of failing.
TEST_F(AssistantModelTest, ADroppedStreamAfterTheQuestionWaitsForTheSavedAnswer)
{
    LoopbackServer server;
    int polls = 0;
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() == QLatin1String("/api/v1/ai/messages/stream")) {
            LoopbackServer::Response response = LoopbackServer::Response::eventStream(
                {event(R"({"type":"asked","chat":)" + chatJson("c1") + R"(,"message":)" +
                       messageJson("u1", "c1", "user", "Plan") + "}"),
                 event(R"({"type":"step","step":{"kind":"tasks","text":"Thinking"}})")},
                20ms);
            // The connection closes after the two events without a "done". As "asked" has come,
            // the model knows that the service has the question and in which chat.
            response.dropAfterChunks = true;
            return response;
        }
        ++polls;
        QByteArray messages = messageJson("u1", "c1", "user", "Plan");
        // The first poll finds the question alone, so the model has to pause and ask again; the
        // second poll brings the answer.
        if (polls > 1)
            messages += "," + messageJson("a1", "c1", "assistant", "Done planning", "2026-01-15T08:01:00Z");
        return LoopbackServer::Response::json(
            200, R"({"chat":)" + chatJson("c1") + R"(,"messages":[)" + messages + R"(],"hasMore":false})");
    });
    AssistantModel& assistant = open(through(server));
    assistant.setStatus(status(AiAssistantStatus::StatePayload::ready));

    ASSERT_TRUE(assistant.send(QStringLiteral("Plan"), {}, std::nullopt, std::nullopt, QStringLiteral("r1")));
    // The poll's pause beside the application state's wait for the next day.
    ASSERT_TRUE(waitFor([&] { return clock.pendingSleeps() == 2; }));
    EXPECT_TRUE(assistant.pendingReply().has_value());
    // The accepted chat is noted in the intent, which tells a later poll where to look. value(0)
    // gives an empty intent if the list is empty, so a lost intent fails the comparison instead of
    // reading past the end.
    EXPECT_EQ(assistant.pendingIntents().value(0).acceptedChatId, QStringLiteral("c1"));
    // The test's clock moves by hand: the pause ends at once and the test does not really wait two
    // seconds.
    clock.advance(2s);
    ASSERT_TRUE(waitFor([&] { return !assistant.sending(); }));

    EXPECT_EQ(polls, 2);
    EXPECT_FALSE(assistant.failure().has_value());
    EXPECT_FALSE(assistant.pendingReply().has_value());
    EXPECT_EQ(assistant.messages().last().text, QStringLiteral("Done planning"));
    EXPECT_TRUE(assistant.pendingIntents().isEmpty());
    // The drop is not reported: a request that was saved by polling counts as one start and one
    // answer, with no failure between them.
    EXPECT_EQ(requestPhases(), (QStringList{QStringLiteral("start"), QStringLiteral("answer")}));
}

// Dropped before the service took the question, with a model on this
// computer and the device policy: the same question is answered here.
TEST_F(AssistantModelTest, ADroppedStreamBeforeTheQuestionFallsBackToTheDevice)
{
    LoopbackServer server;
    // No event arrives at all, so unlike in the test before the model has no sign that the service
    // took the question.
    dropEveryRequest(server);
    AssistantModel& assistant = open(through(server));
    assistant.setStatus(status(AiAssistantStatus::StatePayload::ready));
    // The engine answers in JSON with a reply and drafts; the message below must hold the reply's
    // text and not the JSON.
    const auto engine = installModel({QStringLiteral(R"({"reply":"Milk is on the list","drafts":[]})")});

    ASSERT_TRUE(assistant.send(QStringLiteral("Buy milk"), {}, std::nullopt, std::nullopt,
                               QStringLiteral("r1")));
    // The message is part of the condition, so the wait cannot end between the failed request to
    // the service and the answer made here.
    ASSERT_TRUE(waitFor([&] { return !assistant.sending() && !assistant.messages().isEmpty(); }));

    EXPECT_FALSE(assistant.failure().has_value());
    ASSERT_TRUE(assistant.chat().has_value());
    // The chat's id starts with "local:", while the messages in it carry the plain "local" as
    // their chat. Code that compares the two has to allow for that.
    EXPECT_TRUE(assistant.chat()->id.startsWith(QLatin1String("local:")));
    ASSERT_EQ(assistant.messages().size(), 2);
    EXPECT_EQ(assistant.messages().last().chatId, QStringLiteral("local"));
    EXPECT_EQ(assistant.messages().last().text, QStringLiteral("Milk is on the list"));
    EXPECT_EQ(engine->calls().size(), 1);
    EXPECT_EQ(assistant.pendingIntents().size(), 1) << "the service may still hold it";
}

TEST_F(AssistantModelTest, AnAnswerOnTheDeviceComesFromTheRulesOrTheModel)
{
    // No status is set, so on the settings the request goes to the installed model's route.
    AssistantModel& assistant = open();
    const auto engine = installModel();
    ASSERT_TRUE(assistant.send(QStringLiteral("Show my tasks for today"), {}, std::nullopt, std::nullopt,
                               QStringLiteral("r1")));
    ASSERT_TRUE(waitFor([&] { return !assistant.sending(); }));
    ASSERT_EQ(assistant.messages().size(), 2);
    const ChatMessage& reply = assistant.messages().last();
    // The rules recognise this question and answer it from the account's tasks, of which there are
    // none. The engine is not called even though it is ready.
    EXPECT_EQ(reply.text, L10n::Assistant::Local::none());
    EXPECT_EQ(reply.model, L10n::Ai::Device::badge()) << "answered here without a model";
    // The result is present with an empty list of tasks, which differs from a reply without a
    // result.
    ASSERT_TRUE(reply.result && reply.result->reply);
    EXPECT_TRUE(reply.result->reply->tasks.isEmpty());
    EXPECT_TRUE(engine->calls().isEmpty());

    // The rules do not cover the next question, so it reaches the engine, whose next call is made
    // to fail.
    engine->failNext();
    ASSERT_TRUE(assistant.send(QStringLiteral("Write me a poem about rain"), {}, std::nullopt, std::nullopt,
                               QStringLiteral("r2")));
    ASSERT_TRUE(waitFor([&] { return !assistant.sending(); }));
    EXPECT_EQ(engine->calls().size(), 1);
    EXPECT_TRUE(assistant.failure().has_value());
    // Three messages are the first question, its answer and the second question.
    EXPECT_EQ(assistant.messages().size(), 3) << "the question stays, no answer is added";
    EXPECT_EQ(requestPhases().count(QStringLiteral("failure")), 1);
}

// An answer made on this computer stores its label in the words it was
// answered in: the model's name and "on device", or those words alone for
// the rules; they stay as stored after a language change and a round trip.
TEST_F(AssistantModelTest, AnOnDeviceAnswerStoresItsLabelInItsOwnWords)
{
    AssistantModel& assistant = open();
    installModel({QStringLiteral(R"({"reply":"Milk is on the list","drafts":[]})")});
    ASSERT_TRUE(assistant.send(QStringLiteral("Show my tasks for today"), {}, std::nullopt, std::nullopt,
                               QStringLiteral("r1")));
    ASSERT_TRUE(waitFor([&] { return !assistant.sending(); }));
    ASSERT_TRUE(assistant.send(QStringLiteral("Buy milk"), {}, std::nullopt, std::nullopt, QStringLiteral("r2")));
    ASSERT_TRUE(waitFor([&] { return !assistant.sending(); }));
    // Two questions, each followed by its answer, so the rules' answer is at 1 and the model's at
    // 3.
    ASSERT_EQ(assistant.messages().size(), 4);
    const ChatMessage rules = assistant.messages().at(1);
    const ChatMessage model = assistant.messages().at(3);
    EXPECT_EQ(rules.model, QStringLiteral("on device"));
    EXPECT_EQ(model.text, QStringLiteral("Milk is on the list"));
    EXPECT_EQ(model.model, QStringLiteral("tiny \u00B7 on device"));

    // The language changes after both answers were stored. A label put together when shown would
    // now come out in Russian.
    const LanguageScope russian(QStringLiteral("ru"));
    for (const ChatMessage& stored : {rules, model}) {
        const QJsonObject json = stored.toJson().toObject();
        // No flag says where the answer was made, so nothing could rebuild the label on reading;
        // the stored words are all there is.
        EXPECT_FALSE(json.contains(QStringLiteral("onDevice")));
        EXPECT_EQ(ChatMessage::fromJson(json).model, stored.model) << "the words stay as answered";
    }
}

TEST_F(AssistantModelTest, TheHistoryPagesByTheLastChatAndOlderMessagesComeInFront)
{
    // The first page has two chats and says that there are more; a request with "before" gets the
    // third and last.
    service.routes.insert("GET /api/v1/ai/chats", [](const ZazorClient::Request& request) {
        const bool second = QUrlQuery(request.url).hasQueryItem(QStringLiteral("before"));
        const QByteArray items = second ? chatJson("c3", "2026-01-10T08:00:00Z")
                                        : chatJson("c1", "2026-01-14T08:00:00Z") + "," +
                                              chatJson("c2", "2026-01-12T08:00:00Z");
        return ZazorClient::Response{200, R"({"items":[)" + items + R"(],"hasMore":)" +
                                              (second ? "false" : "true") + "}"};
    });
    // The two pages overlap on purpose: m2 is in both, so merging them has to drop the copy to end
    // with m1, m2 and m3 once each.
    service.routes.insert("GET /api/v1/ai/chats/c1", [](const ZazorClient::Request& request) {
        const bool older = QUrlQuery(request.url).hasQueryItem(QStringLiteral("before"));
        const QByteArray messages =
            older ? messageJson("m1", "c1", "user", "first", "2026-01-14T07:00:00Z") + "," +
                        messageJson("m2", "c1", "assistant", "second", "2026-01-14T07:01:00Z")
                  : messageJson("m2", "c1", "assistant", "second", "2026-01-14T07:01:00Z") + "," +
                        messageJson("m3", "c1", "user", "third", "2026-01-14T07:02:00Z");
        return ZazorClient::Response{200, R"({"chat":)" + chatJson("c1", "2026-01-14T08:00:00Z") +
                                              R"(,"messages":[)" + messages + R"(],"hasMore":)" +
                                              (older ? "false" : "true") + "}"};
    });
    AssistantModel& assistant = open();

    runTask(assistant.loadChats(true));
    EXPECT_EQ(assistant.chats().size(), 2);
    EXPECT_TRUE(assistant.chatsHasMore());
    // The cursor is the time of the last chat on the page, c2, and not that of the newest one.
    EXPECT_EQ(assistant.chatsBefore(), QDateTime::fromString(QStringLiteral("2026-01-12T08:00:00Z"), Qt::ISODate));
    runTask(assistant.loadChats(false));
    EXPECT_EQ(assistant.chats().size(), 3);
    EXPECT_EQ(assistant.chats().last().id, QStringLiteral("c3"));
    EXPECT_FALSE(assistant.chatsHasMore());
    // Filtered by path, so requests for something else do not count. Two must remain, one for each
    // page.
    const QList<QUrlQuery> queries = [&] {
        QList<QUrlQuery> all;
        for (const ZazorClient::Request& request : service.requests)
            if (ScriptedService::key(request) == QLatin1String("GET /api/v1/ai/chats"))
                all.append(QUrlQuery(request.url));
        return all;
    }();
    ASSERT_EQ(queries.size(), 2);
    EXPECT_EQ(queries.at(0).queryItemValue(QStringLiteral("limit")), QStringLiteral("30"));
    // Without a search the parameter is left out and not sent empty.
    EXPECT_FALSE(queries.at(0).hasQueryItem(QStringLiteral("q")));

    runTask(assistant.openChat(QStringLiteral("c1")));
    EXPECT_TRUE(assistant.hasMore());
    // A message made on this computer is older than all and is no cursor.
    QList<ChatMessage> shown = assistant.messages();
    shown.prepend(ChatMessage::make(QStringLiteral("d1"), QStringLiteral("local"), QStringLiteral("user"),
                                    QStringLiteral("device"), QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)));
    assistant.setMessages(shown);
    runTask(assistant.loadOlder());
    QStringList ids;
    for (const ChatMessage& message : assistant.messages())
        ids.append(message.id);
    // The device's message keeps its place in front by its time, and the older page goes between
    // it and m2.
    EXPECT_EQ(ids, (QStringList{"d1", "m1", "m2", "m3"}));
    EXPECT_FALSE(assistant.hasMore());
    // The cursor is the time of m2, the oldest message of the service shown before the call. With
    // the time of d1, 1 January, the page would have ended before m1. Nineteen characters reach to
    // the seconds, so the form of fractions and time zone does not matter.
    const ZazorClient::Request older = service.requests.last();
    EXPECT_EQ(QUrlQuery(older.url).queryItemValue(QStringLiteral("before"), QUrl::FullyDecoded).left(19),
              QStringLiteral("2026-01-14T07:01:00"));
}

// A request whose answer never came stays stored: after a restart the same
// text in the same chat goes out under its first request id, once.
TEST_F(AssistantModelTest, APendingIntentSurvivesARestartAndKeepsItsRequestId)
{
    LoopbackServer server;
    dropEveryRequest(server);
    // Each call opens a new model over the same data, as after a restart. No model is installed,
    // so the dropped request cannot fall back to the device and fails, with the text kept as
    // unsent.
    const auto sendOnce = [&](const QString& requestId) {
        AssistantModel& assistant = open(through(server));
        assistant.setStatus(status(AiAssistantStatus::StatePayload::ready));
        EXPECT_TRUE(assistant.send(QStringLiteral("Book a table"), {}, std::nullopt, std::nullopt, requestId));
        EXPECT_TRUE(waitFor([&] { return !assistant.sending(); }));
        EXPECT_EQ(assistant.failure(), L10n::Assistant::failed());
        EXPECT_EQ(assistant.unsentInput().has_value(), true);
        return assistant.pendingIntents();
    };
    const int before = server.requestCount();
    EXPECT_EQ(sendOnce(QStringLiteral("first")).size(), 1);
    // Sent with the id "second", but text and chat match the stored intent, so that one is used
    // again: the list stays at one entry and the id stays "first".
    const QList<AssistantRetry::Intent> intents = sendOnce(QStringLiteral("second"));
    ASSERT_EQ(intents.size(), 1);
    EXPECT_EQ(intents.first().body.requestId, QStringLiteral("first"));
    // Counts at least one request for each send; without it the body below might be that of the
    // first send.
    ASSERT_GE(server.requestCount(), before + 2);
    const QJsonObject resent = QJsonDocument::fromJson(server.requests().last().body).object();
    EXPECT_EQ(resent.value(QStringLiteral("requestId")).toString(), QStringLiteral("first"));

    model->newChat();
    EXPECT_TRUE(model->pendingIntents().isEmpty()) << "it was to start a new chat";
}

TEST_F(AssistantModelTest, TheThreadCacheKeepsTheTenChatsOpenedLast)
{
    LocalStore& store = data->store();
    AssistantThreadCache cache(store);
    const auto thread = [](const QString& id) {
        return R"({"chat":)" + chatJson(id) + R"(,"messages":[],"hasMore":false})";
    };
    // The list of ids is kept as text with commas. It begins here with empty entries and an id
    // without a thread, neither of which may upset the count. After eleven stores c10 down to c1
    // remain, and x and c0 have dropped out.
    store.setMeta(QStringLiteral("assistant.cached"), QStringLiteral(",x,,"));
    for (int index = 0; index < 11; ++index)
        cache.store(thread(QStringLiteral("c%1").arg(index)), QStringLiteral("c%1").arg(index));
    EXPECT_EQ(cache.ids().size(), 10);
    EXPECT_EQ(cache.ids().first(), QStringLiteral("c10"));
    // The thread itself is gone along with its id, so the store does not fill up with chats that
    // no list names.
    EXPECT_FALSE(cache.thread(QStringLiteral("c0")).has_value());
    // Storing a chat again moves it to the front; it takes no second place and pushes no other
    // chat out.
    cache.store(thread(QStringLiteral("c5")), QStringLiteral("c5"));
    EXPECT_EQ(cache.ids().first(), QStringLiteral("c5"));
    EXPECT_EQ(cache.ids().count(QStringLiteral("c5")), 1);
    ASSERT_TRUE(cache.thread(QStringLiteral("c5")).has_value());
    EXPECT_EQ(cache.thread(QStringLiteral("c5"))->chat.id, QStringLiteral("c5"));
}

TEST_F(AssistantModelTest, TheLastChatShowsFromTheCacheWithItsDeviceMessages)
{
    {
        AssistantModel& first = open();
        first.cacheThread(R"({"chat":)" + chatJson("c1") + R"(,"messages":[)" +
                              messageJson("m1", "c1", "user", "hi", "2026-01-15T08:00:00Z") +
                              R"(],"hasMore":true})",
                          QStringLiteral("c1"));
        // Showing the chat makes it the one that comes back after a restart; caching has merely
        // put its messages aside.
        first.showCachedThread(QStringLiteral("c1"));
        ChatMessage local = ChatMessage::make(QStringLiteral("d1"), QStringLiteral("local"), QStringLiteral("assistant"),
                                              QStringLiteral("on device"),
                                              QDateTime(QDate(2026, 1, 15), QTime(8, 30), Qt::UTC));
        // This message is not part of the cached thread, so to come back below it has to be stored
        // separately when it is merged.
        first.mergeMessages({local});
    }
    AssistantModel& restarted = open();
    // Called without waiting for anything, so the chat and both messages must come from the store
    // and not from the service. d1 is half an hour later than m1 and therefore stands last.
    restarted.restoreChats();
    ASSERT_TRUE(restarted.chat().has_value());
    EXPECT_EQ(restarted.chat()->id, QStringLiteral("c1"));
    ASSERT_EQ(restarted.messages().size(), 2);
    EXPECT_EQ(restarted.messages().last().id, QStringLiteral("d1"));
    EXPECT_TRUE(restarted.hasMore());
    EXPECT_EQ(restarted.chats().size(), 1);
}

TEST_F(AssistantModelTest, TheModelChoiceIsStoredPerChatAndTitled)
{
    service.answer("PATCH /api/v1/ai/chats/c1", 200, chatJson("c1"));
    AssistantModel& assistant = open();
    const AssistantModel::AiChat chat = AssistantModel::AiChat::fromJson(QJsonDocument::fromJson(chatJson("c1")).object());
    assistant.setChat(chat);

    // Titles carry the identifiers as they are, so two builds of one model stay apart.
    runTask(assistant.selectModel(AiChatSelection::device(QStringLiteral("tiny-7b-q4_k_m"))));
    // A model of this device means nothing to the service, so the choice is stored here and no
    // request goes out. The choice of a service's model just below is sent once.
    EXPECT_EQ(service.count("PATCH /api/v1/ai/chats/c1"), 0);
    EXPECT_EQ(assistant.modelTitle(), QStringLiteral("tiny-7b-q4_k_m"));
    runTask(assistant.selectModel(AiChatSelection::remote(QStringLiteral("openai"), QStringLiteral("gpt-x"))));
    EXPECT_EQ(service.count("PATCH /api/v1/ai/chats/c1"), 1);
    EXPECT_EQ(assistant.modelTitle(), L10n::Ai::Providers::openai() + QStringLiteral(" \u00B7 gpt-x"));

    // A chat without a stored choice goes back to the settings and does not inherit the choice of
    // the chat before it.
    assistant.restoreSelection(QStringLiteral("other"));
    EXPECT_EQ(assistant.selection(), AiChatSelection::settings());
    assistant.restoreSelection(QStringLiteral("c1"));
    EXPECT_EQ(assistant.selection(), AiChatSelection::remote(QStringLiteral("openai"), QStringLiteral("gpt-x")));

    // While an answer is being made the choice is locked: selecting the settings changes nothing,
    // and the request keeps the model it started with.
    assistant.setLive(AssistantModel::Live{QStringLiteral("q"), {}, std::nullopt});
    runTask(assistant.selectModel(AiChatSelection::settings()));
    EXPECT_EQ(assistant.selection(), AiChatSelection::remote(QStringLiteral("openai"), QStringLiteral("gpt-x")));
}

// Two builds of one model, or two services' models that differ only before
// a slash, are told apart in the menu by their identifiers.
TEST_F(AssistantModelTest, TheModelMenuTitlesEveryModelByItsIdentifier)
{
    AssistantModel& assistant = open();
    // The ids differ in their ending alone, so a title shortened to the model's family would show
    // two equal entries.
    for (const QString& id : {QStringLiteral("tiny-7b-q4_k_m"), QStringLiteral("tiny-7b-q8_0")}) {
        AiConfig::DeviceModel device;
        device.id = id;
        data->deviceModels().installEngine(device, std::make_shared<ScriptedLocalModel>(QStringList()));
    }
    AiAssistantStatus ready = status(AiAssistantStatus::StatePayload::ready);
    ready.models = {{QStringLiteral("openai"), QStringLiteral("vendor/gpt-x")},
                    {QStringLiteral("openai"), QStringLiteral("other/gpt-x")}};
    assistant.setStatus(ready);

    // The entries under a section's heading, in the same menu.
    const auto titles = [&](const QString& section) {
        QStringList texts;
        bool under = false;
        for (const MenuAction& entry : AssistantModelMenu::actions(assistant, *data, std::nullopt)) {
            EXPECT_TRUE(entry.submenu.isEmpty()) << "no cascade: " << entry.objectName.toStdString();
            // A separator carries the name of its section and also ends the section before it, so
            // entries are collected from the wanted separator up to the next one.
            if (entry.separator)
                under = entry.objectName == section;
            else if (under)
                texts.append(entry.text);
        }
        return texts;
    };
    EXPECT_EQ(titles(QStringLiteral("assistant.model.device")),
              QStringList({QStringLiteral("tiny-7b-q4_k_m"), QStringLiteral("tiny-7b-q8_0")}));
    const QString openai = L10n::Ai::Providers::openai() + QStringLiteral(" \u00B7 ");
    EXPECT_EQ(titles(QStringLiteral("assistant.model.remote")),
              QStringList({openai + QStringLiteral("vendor/gpt-x"), openai + QStringLiteral("other/gpt-x")}));
}

TEST(AssistantRequestAnalytics, DurationsFallInBucketsAndARequestEndsOnce)
{
    // A lower bound belongs to its own bucket: exactly 1 second is already "1_3s", and exactly 30
    // is "over_30s".
    const QList<std::pair<double, QString>> buckets = {
        {0.5, "under_1s"}, {1, "1_3s"}, {3, "3_10s"}, {10, "10_30s"}, {30, "over_30s"}};
    for (const auto& [seconds, bucket] : buckets)
        EXPECT_EQ(AssistantRequestAnalytics::bucket(seconds), bucket) << seconds;

    QList<std::pair<QString, AssistantRequestAnalytics::Properties>> sent;
    // The clock is this variable. Moving it by 4 between start and end gives "3_10s"; the later
    // requests do not move it and give "under_1s".
    double now = 100;
    AssistantRequestAnalytics analytics(
        [&](const QString& name, const AssistantRequestAnalytics::Properties& properties) {
            sent.append({name, properties});
        },
        [&] { return now; });
    // An onboarding flow that waits for a first request, so a request also reports the progress of
    // that step beside its own events.
    OnboardingFlowState flow;
    flow.compatible = true;
    flow.revision = QStringLiteral("rev");
    OnboardingFlowStep step;
    step.id = QStringLiteral("ask");
    step.kind = QStringLiteral("first_request");
    step.phase = QStringLiteral("start");
    step.state = QStringLiteral("pending");
    flow.screens = {step};

    analytics.start(QStringLiteral("remote"), QStringLiteral("image"), flow);
    now += 4;
    analytics.end(QStringLiteral("failure"));
    // The request has already ended with the failure, so this second end sends nothing: no
    // "cancel" is in the summary.
    analytics.end(QStringLiteral("cancel"));
    analytics.start(QStringLiteral("local"), QStringLiteral("text"), flow);
    analytics.end(QStringLiteral("answer"));
    // The step was finished by the answer before. Although the flow passed in still says
    // "pending", this request reports its own start and answer and nothing for the onboarding.
    analytics.start(QStringLiteral("local"), QStringLiteral("text"), flow);
    analytics.end(QStringLiteral("answer"));

    QStringList summary;
    // Events of a request have a phase and those of the onboarding an outcome, so the outcome is
    // read where the phase is missing. A start has no duration and ends in an empty part.
    for (const auto& [name, properties] : sent)
        summary.append(name + QLatin1Char(':') +
                       properties.value(QStringLiteral("phase"), properties.value(QStringLiteral("outcome"))) +
                       QLatin1Char(':') + properties.value(QStringLiteral("duration")));
    EXPECT_EQ(summary, (QStringList{"onboarding:flow_step:request:", "ai:request:start:", "ai:request:failure:3_10s",
                                    "onboarding:flow_step:failure:3_10s", "onboarding:flow_step:request:",
                                    "ai:request:start:", "ai:request:answer:under_1s",
                                    "onboarding:flow_step:done:under_1s", "ai:request:start:",
                                    "ai:request:answer:under_1s"}));
    // Entries 0 and 4 open the step before and after the failure and are two attempts; entry 7
    // closes the one opened by entry 4 and must carry the same number.
    EXPECT_NE(sent.at(0).second.value(QStringLiteral("attempt")), sent.at(4).second.value(QStringLiteral("attempt")));
    EXPECT_EQ(sent.at(4).second.value(QStringLiteral("attempt")), sent.at(7).second.value(QStringLiteral("attempt")));
    // The mode of the last request can still be read after that request has ended.
    EXPECT_EQ(analytics.lastMode(), QStringLiteral("local"));
}

}  // namespace assistant_model_test
