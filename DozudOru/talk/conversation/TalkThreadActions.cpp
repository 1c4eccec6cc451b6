/*
 * Turns a tap on a reaction into one request and puts the answering message into the model's list.
 * Whether the tap sets or takes back is decided from the message handed in, before a coroutine
 * starts that reaches the model through a guarded pointer. The pin lookup compares ids with the
 * model's current pins and changes nothing.
 */
#include "DozudOru/talk/conversation/TalkThreadActions.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>

using Components::Schemas::TalkMessage;

namespace talk_thread_actions {

// The reaction request; its answer replaces the message by id, the last
// answer winning. Nothing happens once the screen is gone.
QCoro::Task<> react(QPointer<TalkThreadModel> model, ZazorClient client, QString messageId, std::optional<QString> emoji)
{
    std::optional<TalkMessage> answer;
    try {
        answer = co_await client.reactToTalkMessage(messageId, emoji);
    } catch (const std::exception&) {
    }
    // The model can be destroyed during the await, so the pointer is checked before either outcome
    // touches it.
    if (!model)
        co_return;
    if (!answer) {
        model->setFailed(L10n::Talk::Info::failed());
        co_return;
    }
    // Read after the answer has come, so rows that arrived meanwhile are kept; an id that is no
    // longer listed changes no row.
    QList<TalkMessage> messages = model->messages();
    for (TalkMessage& entry : messages) {
        if (entry.id == answer->id)
            entry = *answer;
    }
    model->setMessages(messages);
}

}  // namespace talk_thread_actions

TalkThreadActions::TalkThreadActions(TalkThreadModel& model) : QObject(&model), model_(model) {}

bool TalkThreadActions::isPinned(const TalkMessage& message) const
{
    const QList<TalkThreadRules::Pin> pins = model_.pins();
    return std::any_of(pins.cbegin(), pins.cend(), [&](const TalkThreadRules::Pin& pin) { return pin.id == message.id; });
}

void TalkThreadActions::toggleReaction(const TalkMessage& message, const QString& emoji)
{
    AppData* data = model_.data();
    if (!data)
        return;
    // With the user already among the emoji's reactors an empty optional is sent, which takes the
    // reaction back.
    const bool mine = TalkThreadRules::reactors(message, emoji).contains(model_.me());
    talk_thread_actions::react(&model_, data->client(), message.id, mine ? std::nullopt : std::optional<QString>(emoji));
}
