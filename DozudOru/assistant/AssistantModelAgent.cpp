// Replies of a coding-agent tool on this computer, prompted like the
// on-device model and answering in the same formats; and settling a reply's
// proposals, whoever made it.

#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentContext.h"
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/model/AssistantRequestAnalytics.h"
#include "ZazorKit/assistant/LocalAssistant.h"
#include "ZazorKit/assistant/LocalEdits.h"
#include "ZazorKit/assistant/LocalFormat.h"
#include "ZazorKit/assistant/LocalModules.h"
#include "ZazorKit/assistant/TaskStats.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"
#include "platform/clock/Clock.h"

namespace assistant_model_agent {

// Counts single messages, not question and answer pairs. With 25 messages in the chat the agent
// gets those at indexes 15 to 24.
constexpr qsizetype historyLength = 10;
// Passed to the agent for module turns and general answers, while an edit of one task passes
// editTokens.
constexpr int answerTokens = 1800;
constexpr int editTokens = 300;

}  // namespace assistant_model_agent

using namespace assistant_model_agent;

// What an agent request keeps from its start.
struct AssistantModel::AgentRequest {
    QString question;
    // Not owned. A null pointer is allowed here and ends as a failed reply in answerWithAgent.
    MacAgentClient* client = nullptr;
    std::optional<QString> model;
    // Filled before the new question joins the chat, so the question is not repeated in it.
    QList<LocalMessage> history;
    bool shareContext = false;
    LocalAssistant::Context context;
    // Empty when the prepared context carries no task list, so the edit and general branches can
    // use it without a check.
    QList<Item> tasks;
    QString label;
};

// Everything the reply depends on is gathered into one request before the coroutine starts, so a
// later change of model, consent or messages does not alter a request that is already running.
void AssistantModel::askAgent(const QString& question, MacAgentClient* client, const std::optional<QString>& model,
                              MacAgentKind kind)
{
    if (!chat_)
        openDeviceChat(question);
    saveSelection();
    setFailure(std::nullopt);
    setUnsentInput(std::nullopt);
    setPendingReply(std::nullopt);

    // Shared because the coroutine outlives this call: it takes its own copy of the pointer, which
    // keeps the request alive across each wait.
    auto request = std::make_shared<AgentRequest>();
    request->question = question;
    request->client = client;
    request->model = model;
    // Has to run before the question is appended below. The lower bound covers short chats: with 4
    // messages the start would be -6 and becomes 0.
    for (qsizetype index = std::max<qsizetype>(0, messages_.size() - historyLength); index < messages_.size(); ++index)
        request->history.append(LocalMessage{messages_.at(index).role, messages_.at(index).text});
    request->shareContext = data_->macAgent().contextConsent(kind);
    request->context = MacAgentContext::prepare(data_->localAssistantContext(), request->shareContext);
    request->tasks = request->context.tasks.value_or(QList<Item>{});
    request->label = modelTitle();

    // The chat id "local" marks a device message even when the open chat itself belongs to the
    // service, and settle relies on that mark.
    ChatMessage asked =
        ChatMessage::make(newMessageId(), QStringLiteral("local"), QStringLiteral("user"), question, data_->clock().now());
    asked.typed = true;
    setMessages(messages_ + QList<ChatMessage>{asked});
    // The mode "agent" is the value that stopAgent and stopLocalWork compare with before they
    // cancel anything.
    trackRequestStart(QStringLiteral("agent"), QStringLiteral("text"));
    setLive(Live{question, {}, std::nullopt});
    startReply([this, request](TaskGuard guard) { return answerWithAgent(request, guard); });
}

// Takes one of three routes: an edit of one task, a module turn or a general answer. A module turn
// wins over an edit when the question matches both. Each route leaves its result in reply, and an
// empty reply at the end means failure, whatever the cause.
QCoro::Task<> AssistantModel::answerWithAgent(std::shared_ptr<AgentRequest> request, TaskGuard guard)
{
    const QDateTime now = data_->clock().now();
    const Calendar calendar = Calendar::current();
    const QString& question = request->question;
    const std::optional<LocalEdits::Action> action = LocalEdits::action(question);
    const bool moduleTurn = LocalAssistant::isModuleTurn(question, request->history);

    // An edit is matched against the user's tasks, so without consent to share the context it
    // fails here, before the agent is called.
    if (action && !moduleTurn && !request->shareContext) {
        setFailure(L10n::string(QStringLiteral("ai.localAgent.contextRequired")));
        setLive(std::nullopt);
        clearSending();
        trackRequestEnd(QStringLiteral("failure"));
        co_return;
    }

    std::optional<ChatMessage> reply;
    agentRun_ = request->client;
    try {
        // Thrown inside the try block so that a missing client takes the same path as a failed
        // run: reply stays empty and the general failure text is shown.
        if (!request->client)
            throw std::runtime_error("the agent's client is gone");
        MacAgentClient& agent = *request->client;
        if (action && !moduleTurn) {
            const QList<LocalMessage> prompt = LocalEdits::messages(question, *action, now, calendar);
            const std::optional<LocalFormat> format = LocalFormat::edit;
            const QString raw = co_await agent.complete(prompt, format, editTokens, request->model);
            // The guard is tested after each wait. Once it is false the request is no longer
            // current, so the coroutine leaves the members alone, agentRun_ included.
            if (!guard)
                co_return;
            // Output that gives no edit leaves reply empty, which is reported as a failure below.
            // An edit that found no matching task still makes a reply, with its own text.
            if (const std::optional<AssistantEdit> edit =
                    LocalEdits::edit(question, *action, raw, request->tasks, calendar))
                reply = editReply(*edit);
        } else if (moduleTurn) {
            const QList<LocalMessage> prompt =
                LocalModules::messages(question, now, calendar, request->context, request->history);
            const std::optional<LocalFormat> format = LocalFormat::modules;
            const QString raw = co_await agent.complete(prompt, format, answerTokens, request->model);
            if (!guard)
                co_return;
            // answerReply gives nothing for an answer without text, drafts or module actions, so
            // that case ends as a failure too.
            reply = answerReply(LocalModules::parse(raw, now, calendar, request->context));
        } else {
            QStringList openTasks;
            for (const Item& item : request->tasks)
                if (!item.isDone())
                    openTasks.append(item.title);
            // Stays empty without consent, so the prompt is then built with no task statistics.
            std::optional<QString> stats;
            if (request->shareContext)
                stats = TaskStats::summary(request->tasks, now, calendar);
            const QList<LocalMessage> prompt =
                LocalAssistant::messages(question, openTasks, now, calendar, L10n::formattingLocale().name(), stats,
                                         request->history, request->context);
            // A plain question asks for no format and its raw output is the reply as it stands.
            // Anything else asks for the drafts format and has to be parsed.
            const bool plainQuestion = LocalAssistant::isQuestion(question);
            const std::optional<LocalFormat> format =
                plainQuestion ? std::nullopt : std::optional<LocalFormat>(LocalFormat::drafts);
            const QString raw = co_await agent.complete(prompt, format, answerTokens, request->model);
            if (!guard)
                co_return;
            reply = answerReply(plainQuestion ? LocalAssistant::Answer(raw)
                                              : LocalAssistant::parse(raw, question, calendar, request->context));
        }
    } catch (const std::exception&) {
        // A failure of a request that is no longer current is dropped silently. Otherwise control
        // goes on with an empty reply.
        if (!guard)
            co_return;
    }
    agentRun_ = nullptr;
    if (reply) {
        reply->model = request->label;
        recordDeviceAnswer(*reply);
    } else {
        setFailure(L10n::string(QStringLiteral("ai.localAgent.failed")));
    }
    setLive(std::nullopt);
    clearSending();
    // Must come after setFailure, because endLocalRequest reads failure_ to choose between
    // "failure" and "answer".
    endLocalRequest();
}

// Returns false only when the service call throws, and the shown message is then left unsettled.
// The arguments are taken by value because they are used after the wait.
QCoro::Task<bool> AssistantModel::settle(ChatMessage message, QString note, QList<AppliedTask> applied)
{
    // No applied tasks means that the proposals were turned down.
    const QString phase = applied.isEmpty() ? QStringLiteral("cancel") : QStringLiteral("applied");
    // Tests the message and not the open chat, since a service chat can also hold device messages.
    // These are settled here without a call to the service.
    if (message.chatId == QLatin1String("local")) {
        replaceMessage(message.id, message.settled(note, applied));
        analytics_->send({{QStringLiteral("phase"), phase},
                          {QStringLiteral("surface"), QStringLiteral("chat")},
                          {QStringLiteral("mode"), QStringLiteral("local")}});
        co_return true;
    }
    QPointer<AssistantModel> self = this;
    const ZazorClient client = client_;
    std::optional<ChatMessage> settled;
    try {
        settled = co_await client.settleAiMessage(message.chatId, message.id, note, applied);
    } catch (const std::exception&) {
        co_return false;
    }
    // The service has already accepted the change, so the answer is true even if the model was
    // destroyed during the wait.
    if (!self)
        co_return true;
    analytics_->send({{QStringLiteral("phase"), phase},
                      {QStringLiteral("surface"), QStringLiteral("chat")},
                      {QStringLiteral("mode"), QStringLiteral("remote")}});
    replaceMessage(message.id, *settled);
    co_return true;
}

// Does nothing when the id is not among the shown messages, for example when another chat was
// opened while settle waited.
void AssistantModel::replaceMessage(const QString& id, const ChatMessage& with)
{
    const auto shown = std::find_if(messages_.cbegin(), messages_.cend(),
                                    [&](const ChatMessage& candidate) { return candidate.id == id; });
    if (shown == messages_.cend())
        return;
    QList<ChatMessage> next = messages_;
    // The position is worked out in messages_, but the write goes to the copy, so messages_
    // changes only through setMessages.
    next[shown - messages_.cbegin()] = with;
    setMessages(next);
}

// With no tracked request the mode is empty, which also differs from "agent", so the call then
// does nothing.
void AssistantModel::stopAgent()
{
    if (analytics_->mode() != QStringLiteral("agent"))
        return;
    trackRequestEnd(QStringLiteral("cancel"));
    dropReply();
    setLive(std::nullopt);
    setActiveRemoteRequestId(std::nullopt);
}
