// Answers made on this computer: a built-in reply, a task list picked by
// rules, an edit of one task or a general answer of the on-device model.
// The exchange is kept as device messages (chat id "local") of the open
// chat, or of a device chat opened for it.

#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/model/AssistantRequestAnalytics.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "ZazorKit/assistant/LocalAssistant.h"
#include "ZazorKit/assistant/LocalEdits.h"
#include "ZazorKit/assistant/TaskPick.h"
#include "ZazorKit/assistant/TaskStats.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Voice.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

namespace assistant_model_device {

using TaskPayload = Components::Schemas::AiDraftsResult::ReplyPayload::TasksPayloadPayload;

// Counted in UTF-16 units: a question of 200 units gives a title made of its first 80.
constexpr qsizetype titleLength = 80;
// The limit handed to TaskPick::items for one list reply.
constexpr qsizetype listedTasks = 10;
// Chat id of each device message. It has no colon, unlike the "local:" prefix of a device chat's
// own id, so the two tests do not match each other's values.
const QString deviceMessages = QStringLiteral("local");

// Copies the task into the form that a reply carries. A task without a due time leaves due unset.
TaskPayload listedTask(const Item& item)
{
    TaskPayload task;
    task.id = item.id;
    task.title = item.title;
    task.spaceId = item.spaceId;
    // The Z in the pattern is plain text, so the time must be converted to UTC first. 14:30 at an
    // offset of +02:00 becomes 12:30:00.000Z; without the conversion it would be read as two hours
    // later.
    if (item.dueAt)
        task.due = item.dueAt->toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    task.status = item.isDone() ? TaskPayload::StatusPayload::done : TaskPayload::StatusPayload::open;
    return task;
}

QString pickedText(TaskPick::Kind kind, qsizetype count)
{
    // Checked before the kind, so an empty list gets the same text for every kind.
    if (count == 0)
        return L10n::Assistant::Local::none();
    const qint64 n = count;
    switch (kind) {
    case TaskPick::Kind::stuck:
        return L10n::Assistant::Local::stuck(n);
    case TaskPick::Kind::done:
        return L10n::Assistant::Local::done(n);
    case TaskPick::Kind::today:
        return L10n::Assistant::Local::today(n);
    case TaskPick::Kind::tomorrow:
        return L10n::Assistant::Local::tomorrow(n);
    case TaskPick::Kind::week:
        return L10n::Assistant::Local::week(n);
    // Leaves the switch for the shared return below, which serves as the general wording.
    case TaskPick::Kind::open:
        break;
    }
    return L10n::Assistant::Local::open(n);
}

}  // namespace assistant_model_device

using namespace assistant_model_device;

void AssistantModel::openDeviceChat(const QString& question)
{
    const QDateTime now = data_->clock().now();
    AiChat chat;
    // The prefix is what isAssistantDeviceChat looks for. It keeps openChat, loadOlder and
    // deleteChat from asking the service about a chat it does not have.
    chat.id = QStringLiteral("local:") + newMessageId();
    chat.title = question.left(titleLength);
    chat.origin = AiChat::OriginPayload::chat;
    chat.createdAt = now;
    chat.lastAt = now;
    setChat(chat);
}

// The device messages of a request: the user's question or the reply.
ChatMessage AssistantModel::localReply(const QString& text, const QList<Item>& tasks) const
{
    AssistantResult result;
    AssistantResult::Reply reply;
    reply.text = text;
    for (const Item& item : tasks)
        reply.tasks.append(listedTask(item));
    // Set even when there are no tasks, so a built-in reply carries a result with an empty task
    // list.
    result.reply = reply;
    ChatMessage message = ChatMessage::make(newMessageId(), deviceMessages, QStringLiteral("assistant"), text,
                                            data_->clock().now(), result);
    message.typed = true;
    // Answered here without a model: the words say where, stored as said.
    message.model = L10n::Ai::Device::badge();
    return message;
}

// Expects the question to be the last message already and leaves it out. With 5 messages and a
// count of 2 it returns those at indexes 2 and 3. With no messages the end is -1, the start is 0
// and the loop does not run.
QList<LocalMessage> AssistantModel::historyBefore(qsizetype count) const
{
    QList<LocalMessage> history;
    const qsizetype end = messages_.size() - 1;
    for (qsizetype index = std::max<qsizetype>(0, end - count); index < end; ++index)
        history.append(LocalMessage{messages_.at(index).role, messages_.at(index).text});
    return history;
}

std::optional<QString> AssistantModel::deviceModelId() const
{
    return selection_.deviceId();
}

// A device model chosen for the chat comes first; its id serves as the name, except that the
// system model gets a readable title. With none chosen, the store names the active model when
// offline and the selected one otherwise.
std::optional<QString> AssistantModel::deviceLabel(bool offline) const
{
    std::optional<QString> label;
    if (const std::optional<QString> id = deviceModelId()) {
        label = *id == DeviceModelStore::systemModelId() ? L10n::Ai::Device::Apple::title() : *id;
    } else {
        const DeviceModelStore& models = data_->deviceModels();
        label = offline ? models.activeModelName() : models.selectedModelTitle();
    }
    return label;
}

// Shows the question at once and leaves the answer to answerOnDevice.
void AssistantModel::askOnDevice(const QString& question, bool offline)
{
    if (!chat_)
        openDeviceChat(question);
    saveSelection();
    setFailure(std::nullopt);
    // Chosen from the question alone, before it is known whether a rule or the model will answer.
    // stopLocalWork accepts both modes.
    trackRequestStart(LocalAssistant::isQuestion(question) ? QStringLiteral("rules") : QStringLiteral("local"),
                      QStringLiteral("text"));
    setLive(Live{question, {}, std::nullopt});
    ChatMessage asked =
        ChatMessage::make(newMessageId(), deviceMessages, QStringLiteral("user"), question, data_->clock().now());
    asked.typed = true;
    // Must happen before startReply, because historyBefore drops the last message on the
    // assumption that it is this question.
    setMessages(messages_ + QList<ChatMessage>{asked});
    startReply([this, question, offline](TaskGuard guard) { return answerOnDevice(question, offline, guard); });
}

void AssistantModel::recordDeviceAnswer(ChatMessage message)
{
    setMessages(messages_ + QList<ChatMessage>{std::move(message)});
}

// Call it after the outcome is set: failure_ alone decides how the request is counted. askAgent
// and askOnDevice clear it at the start, so an older failure is not counted again.
void AssistantModel::endLocalRequest()
{
    trackRequestEnd(failure_ ? QStringLiteral("failure") : QStringLiteral("answer"));
}

// Tries the replies that need no model first and returns as soon as one fits. Only an edit or a
// general answer runs the device model, and only those waits need the guard.
QCoro::Task<> AssistantModel::answerOnDevice(QString question, bool offline, TaskGuard guard)
{
    // If the store cannot be read the list stays empty and the question is still answered.
    QList<Item> items;
    try {
        items = data_->store().items(LocalStore::Filter::all());
    } catch (const std::exception&) {
    }
    const QDateTime now = data_->clock().now();
    const Calendar calendar = Calendar::current();

    std::optional<QString> quick;
    QList<Item> picked;
    // Asks for more than can exist, so the history is the whole chat before the question.
    const QList<LocalMessage> history = historyBefore(messages_.size());
    const bool moduleTurn = LocalAssistant::isModuleTurn(question, history);
    std::optional<LocalEdits::Action> action;
    // The order matters. A built-in reply is tried even in a module turn, while the step warning,
    // the task list and the edit are skipped there, so a module turn falls through to the general
    // answer with no action set.
    if (const std::optional<QString> builtin = LocalAssistant::builtinReply(question)) {
        quick = builtin;
    } else if (!moduleTurn && LocalEdits::needsStepEditor(question)) {
        quick = L10n::Voice::complexLocalWarning();
    } else if (!moduleTurn && LocalAssistant::isTaskListQuestion(question)) {
        const TaskPick::Kind kind = TaskPick::kind(question);
        picked = TaskPick::items(kind, items, now, calendar, listedTasks);
        // The number in the text is the size of the picked list, so it agrees with the tasks
        // attached to the reply.
        quick = pickedText(kind, picked.size());
    } else if (!moduleTurn) {
        action = LocalEdits::action(question);
    }
    if (quick) {
        setLive(std::nullopt);
        clearSending();
        recordDeviceAnswer(localReply(*quick, picked));
        endLocalRequest();
        co_return;
    }

    DeviceModelStore& models = data_->deviceModels();
    const std::optional<QString> deviceId = deviceModelId();
    // Shared between deviceRun_ and this coroutine, so the object stays valid for the running
    // model even if deviceRun_ is reset or replaced during the wait.
    const auto cancellation = std::make_shared<DeviceModelStore::Cancellation>();
    deviceRun_ = cancellation;
    try {
        if (action) {
            const std::optional<AssistantEdit> edit =
                co_await models.edit(question, *action, items, offline, deviceId, cancellation);
            if (!guard)
                co_return;
            // Clears the live state itself, as recordAnswer does, so the lines after the try block
            // only release the run and close the tracking.
            recordEdit(edit, offline);
        } else {
            // The model gets the titles of open tasks only; finished ones count only through the
            // statistics, which are made from all items.
            QStringList openTasks;
            for (const Item& item : items)
                if (!item.isDone())
                    openTasks.append(item.title);
            const std::optional<QString> stats = TaskStats::summary(items, now, calendar);
            const LocalAssistant::Context context = data_->localAssistantContext();
            const std::optional<LocalAssistant::Answer> answer =
                co_await models.answer(question, openTasks, stats, history, context, deviceId, offline, cancellation);
            if (!guard)
                co_return;
            recordAnswer(answer, offline);
        }
    } catch (const std::exception& error) {
        // An error from a request that is no longer current must not show up in the conversation
        // that replaced it.
        if (!guard)
            co_return;
        setLive(std::nullopt);
        clearSending();
        setFailure(DeviceModelStore::failureText(error));
    }
    deviceRun_.reset();
    // Runs after recordEdit, recordAnswer or the catch block, any of which may have set failure_.
    endLocalRequest();
}

// An edit of one task proposed for confirmation, or that the task was not found.
void AssistantModel::recordEdit(const std::optional<AssistantEdit>& edit, bool offline)
{
    setLive(std::nullopt);
    clearSending();
    // No edit at all is a failure. An edit without candidates goes on and becomes a message that
    // the task was not found.
    if (!edit) {
        setFailure(L10n::Assistant::failed());
        return;
    }
    ChatMessage message = editReply(*edit);
    labelOnDevice(message, offline);
    recordDeviceAnswer(message);
}

// With candidates, the edit travels in the result as a proposal and nothing is changed yet.
// Without them the message is text only and has no result. The caller adds the model label.
ChatMessage AssistantModel::editReply(const AssistantEdit& edit) const
{
    std::optional<AssistantResult> result;
    QString text;
    if (!edit.candidates.isEmpty()) {
        text = L10n::Voice::Web::changesHint();
        AssistantResult proposal;
        proposal.edits = QList<AssistantEdit>{edit};
        result = proposal;
    } else {
        text = L10n::Voice::Web::editNotFound(edit.target);
    }
    ChatMessage message =
        ChatMessage::make(newMessageId(), deviceMessages, QStringLiteral("assistant"), text, data_->clock().now(), result);
    message.typed = true;
    return message;
}

// A general answer: reply text with task drafts and goal or habit actions.
std::optional<ChatMessage> AssistantModel::answerReply(const LocalAssistant::Answer& answer) const
{
    // Callers treat the empty return as a failure, so an empty bubble is not added to the chat.
    if (answer.reply.isEmpty() && answer.drafts.isEmpty() && answer.moduleActions.isEmpty())
        return std::nullopt;
    std::optional<AssistantResult> result;
    const QList<Components::Schemas::AiDraft> drafts = answer.cardDrafts();
    // Decided by the card drafts, not the raw ones: an answer of text alone gets no result, while
    // cards without text still make a message.
    if (!drafts.isEmpty() || !answer.moduleActions.isEmpty()) {
        AssistantResult cards;
        cards.drafts = drafts;
        cards.moduleActions = answer.moduleActions;
        result = cards;
    }
    ChatMessage message = ChatMessage::make(newMessageId(), deviceMessages, QStringLiteral("assistant"), answer.reply,
                                            data_->clock().now(), result);
    message.typed = true;
    return message;
}

// A missing answer and an empty one end the same way, with the general failure text and no new
// message.
void AssistantModel::recordAnswer(const std::optional<LocalAssistant::Answer>& answer, bool offline)
{
    setLive(std::nullopt);
    clearSending();
    std::optional<ChatMessage> message = answer ? answerReply(*answer) : std::nullopt;
    if (!message) {
        setFailure(L10n::Assistant::failed());
        return;
    }
    labelOnDevice(*message, offline);
    recordDeviceAnswer(*message);
}

// The model's name and "on device", stored as the words read when it
// answered; with no name to give, no label at all.
void AssistantModel::labelOnDevice(ChatMessage& message, bool offline) const
{
    const std::optional<QString> label = deviceLabel(offline);
    // A model named "Foo" gives "Foo", a middle dot and the badge text.
    message.model = label ? std::optional<QString>(*label + QStringLiteral(" \u00B7 ") + L10n::Ai::Device::badge())
                          : std::nullopt;
}

void AssistantModel::stopLocalWork()
{
    const std::optional<QString> mode = analytics_->mode();
    // The empty mode is tested first because the comparisons read its value. Other modes, such as
    // a request to the service, keep running.
    if (!mode || (*mode != QLatin1String("local") && *mode != QLatin1String("rules") && *mode != QLatin1String("agent")))
        return;
    trackRequestEnd(QStringLiteral("cancel"));
    dropReply();
    setLive(std::nullopt);
    setActiveRemoteRequestId(std::nullopt);
}
