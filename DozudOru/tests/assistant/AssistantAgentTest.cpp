#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"

namespace assistant_agent_test {

using namespace app_data_fixture;

// A coding-agent tool that records every prompt and answers once its gate
// opens (at once without one).
class RecordingAgent : public MacAgentClient {
public:
    RecordingAgent() : MacAgentClient(MacAgentKind::codex, QStringList()) {}

    QCoro::Task<Status> status(std::optional<TaskGuard>) override { co_return Status{}; }
    QCoro::Task<QString> complete(QList<LocalMessage> prompt, std::optional<LocalFormat> format, int tokens,
                                  std::optional<QString>) override
    {
        prompts.append(prompt);
        formats.append(format);
        limits.append(tokens);
        if (gate) {
            const SharedOutcome<bool> waiting = *gate;
            co_await waiting;
        }
        const QString answered = answer;
        co_return answered;
    }
    void stopRun() override { ++stops; }

    QList<QList<LocalMessage>> prompts;
    QList<std::optional<LocalFormat>> formats;
    QList<int> limits;
    int stops = 0;
    std::optional<SharedOutcome<bool>> gate;
    QString answer = QStringLiteral("Nothing is due today.");
};

class AssistantAgentTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<AssistantModel> model;
    RecordingAgent agent;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        data->macAgent().setAgentConsent(true);
        model = std::make_unique<AssistantModel>(*data, client());
    }
    void TearDown() override
    {
        model.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    void ask(const QString& question)
    {
        model->askAgent(question, &agent, std::nullopt, MacAgentKind::codex);
        settle();
    }
    QStringList requestPhases() const
    {
        QStringList phases;
        for (const auto& [name, properties] : events)
            if (name == QLatin1String("ai:request"))
                phases.append(properties.value(QStringLiteral("phase")).toString() + u' '
                              + properties.value(QStringLiteral("mode")).toString());
        return phases;
    }
};

// Without the context shared, a change of a task is refused before the
// tool hears of it.
TEST_F(AssistantAgentTest, AnEditWithoutTheSharedContextIsRefusedBeforeTheTool)
{
    data->macAgent().setContextConsent(false);
    ask(QStringLiteral("rename report to summary"));
    EXPECT_TRUE(agent.prompts.isEmpty());
    EXPECT_EQ(model->failure(), L10n::string(QStringLiteral("ai.localAgent.contextRequired")));
    EXPECT_FALSE(model->live());
    EXPECT_FALSE(model->sending());
}

// A plain question goes without a format under the answer's limit, with the
// turns before it (not itself) as the history; the reply carries the label
// of the tool as it was when asked.
TEST_F(AssistantAgentTest, APlainQuestionGetsTheEarlierTurnsAndKeepsTheLabelOfItsStart)
{
    data->macAgent().setContextConsent(true);
    QList<ChatMessage> earlier;
    for (int i = 1; i <= 12; ++i)
        earlier.append(ChatMessage::make(QStringLiteral("m%1").arg(i), QStringLiteral("local"),
                                         i % 2 ? QStringLiteral("user") : QStringLiteral("assistant"),
                                         QStringLiteral("turn %1").arg(i, 2, 10, QLatin1Char('0')),
                                         QDateTime::currentDateTimeUtc()));
    model->setMessages(earlier);
    agent.gate = SharedOutcome<bool>();
    const QString label = model->modelTitle();
    const QString question = QStringLiteral("What is due today?");
    ask(question);
    ASSERT_EQ(agent.prompts.size(), 1);
    EXPECT_EQ(agent.formats.first(), std::nullopt);
    EXPECT_EQ(agent.limits.first(), 1800);
    QStringList contents;
    for (const LocalMessage& turn : agent.prompts.first())
        contents.append(turn.content);
    EXPECT_TRUE(contents.contains(QStringLiteral("turn 12")));
    EXPECT_FALSE(contents.contains(QStringLiteral("turn 01")));
    EXPECT_EQ(contents.filter(question).size(), 1) << "the question is not part of its own history";

    data->macAgent().setChosenModel(QStringLiteral("o3"));
    ASSERT_NE(model->modelTitle(), label);
    agent.gate->resolve(true);
    settle();
    ASSERT_FALSE(model->messages().isEmpty());
    EXPECT_EQ(model->messages().last().text, agent.answer);
    EXPECT_EQ(model->messages().last().model, label);
    EXPECT_EQ(requestPhases().first(), QStringLiteral("start agent"));
}

// The tool reads of the person's tasks only with the context shared;
// unshared, its prompt has no task block at all, not even an empty one.
TEST_F(AssistantAgentTest, OnlyASharedContextGivesTheToolATaskBlock)
{
    for (const bool sharing : {true, false}) {
        SCOPED_TRACE(sharing ? "shared" : "not shared");
        data->macAgent().setContextConsent(sharing);
        agent.prompts.clear();
        ask(QStringLiteral("What is due today?"));
        ASSERT_EQ(agent.prompts.size(), 1);
        QString system;
        for (const LocalMessage& turn : agent.prompts.first())
            if (turn.role == QLatin1String("system"))
                system += turn.content;
        EXPECT_EQ(system.contains(QString::fromUtf8("Доступные дела")), sharing);
    }
}

// Stopping ends an agent's reply and the tool's run, whose late answer is
// dropped; it leaves any other request alone. A second stop, or the stop of
// the composer after it, stops nothing more and ends the request once.
TEST_F(AssistantAgentTest, StopEndsOnlyAnAgentsReplyAndItsRun)
{
    model->setLive(AssistantModel::Live{QStringLiteral("Elsewhere"), {}, std::nullopt});
    model->stopAgent();
    EXPECT_TRUE(model->live()) << "no agent request runs";
    EXPECT_EQ(agent.stops, 0);

    data->macAgent().setContextConsent(true);
    agent.gate = SharedOutcome<bool>();
    ask(QStringLiteral("What is due today?"));
    const qsizetype shown = model->messages().size();
    model->stopAgent();
    EXPECT_FALSE(model->live());
    EXPECT_EQ(agent.stops, 1);
    model->stopAgent();
    model->cancel();
    EXPECT_EQ(agent.stops, 1);
    agent.gate->resolve(true);
    settle();
    EXPECT_EQ(model->messages().size(), shown) << "the late answer is not recorded";
    EXPECT_EQ(requestPhases().count(QStringLiteral("cancel agent")), 1);

    // An answer that came stops nothing.
    agent.gate.reset();
    ask(QStringLiteral("What is due tomorrow?"));
    EXPECT_FALSE(model->sending());
    model->cancel();
    EXPECT_EQ(agent.stops, 1);
}

// The composer's stop and a closed screen stop the tool's run as well.
TEST_F(AssistantAgentTest, TheComposersStopAndAClosedScreenStopTheRun)
{
    agent.gate = SharedOutcome<bool>();
    ask(QStringLiteral("What is due today?"));
    model->cancel();
    EXPECT_EQ(agent.stops, 1);
    agent.gate->resolve(true);
    settle();

    agent.gate = SharedOutcome<bool>();
    ask(QStringLiteral("What is due tomorrow?"));
    model.reset();
    EXPECT_EQ(agent.stops, 2);
    agent.gate->resolve(true);
    settle();
}

// Settling a reply made on this computer stays here; one of the service's
// goes there and the service's copy replaces it.
TEST_F(AssistantAgentTest, SettlingADeviceReplyStaysHereAndAServiceReplyIsSent)
{
    const ChatMessage local = ChatMessage::make(QStringLiteral("l1"), QStringLiteral("local"), QStringLiteral("assistant"),
                                                QStringLiteral("Two drafts"), QDateTime::currentDateTimeUtc());
    const ChatMessage remote = ChatMessage::make(QStringLiteral("r1"), QStringLiteral("c1"), QStringLiteral("assistant"),
                                                 QStringLiteral("Three drafts"), QDateTime::currentDateTimeUtc());
    model->setMessages({local, remote});
    const int before = service.count(QStringLiteral("PATCH /api/v1/ai/chats/c1/messages/r1"));
    EXPECT_TRUE(runTask(model->settle(local, QStringLiteral("Skipped"), {})));
    EXPECT_EQ(model->messages().first().note, QStringLiteral("Skipped"));
    EXPECT_EQ(service.count(QStringLiteral("PATCH /api/v1/ai/chats/c1/messages/r1")), before);

    service.answer("PATCH /api/v1/ai/chats/c1/messages/r1", 200,
                   R"({"id":"r1","chatId":"c1","role":"assistant","text":"Three drafts","note":"Added 1 task",)"
                   R"("createdAt":"2026-01-15T08:00:00Z"})");
    EXPECT_TRUE(runTask(model->settle(remote, QStringLiteral("Added 1 task"), {})));
    EXPECT_EQ(model->messages().last().note, QStringLiteral("Added 1 task"));
    EXPECT_EQ(requestPhases(), (QStringList{QStringLiteral("cancel local"), QStringLiteral("cancel remote")}));

    service.answer("PATCH /api/v1/ai/chats/c1/messages/r1", 500, R"({"error":{"code":"down","message":"down"}})");
    EXPECT_FALSE(runTask(model->settle(remote, QStringLiteral("Again"), {})));
}

}  // namespace assistant_agent_test
