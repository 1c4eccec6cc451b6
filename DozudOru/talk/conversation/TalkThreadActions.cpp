#include "DozudOru/talk/conversation/TalkThreadActions.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "api/schema/Schemas/TalkToItemResult.h"
#include "api/schema/Schemas/UpdateTalkThreadBody.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <functional>

using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;
using Components::Schemas::UpdateTalkThreadBody;
using TalkThreadRules::MenuRow;

namespace talk_thread_actions {

enum class After { nothing, reload, failText, reloadAlways };

// Runs one request for the screen: on success `done` gets the answer and
// `after` decides what follows; a failure shows the failure text or
// reloads as `after` says. Nothing happens once the screen is gone.
template <class T>
QCoro::Task<> request(QPointer<TalkThreadModel> model, ZazorClient client,
                      std::function<QCoro::Task<T>(const ZazorClient&)> work, After after,
                      std::function<void(TalkThreadModel&, const T&)> done = {})
{
    bool ok = false;
    std::optional<T> answer;
    try {
        answer = co_await work(client);
        ok = true;
    } catch (const std::exception&) {
    }
    if (!model)
        co_return;
    if (ok && done)
        done(*model, *answer);
    if (ok && (after == After::reload || after == After::reloadAlways))
        model->reload();
    if (!ok && after == After::reloadAlways)
        model->reload();
    if (!ok && (after == After::failText || after == After::reload))
        model->setFailed(L10n::Talk::Info::failed());
}

}  // namespace talk_thread_actions

using talk_thread_actions::After;

TalkThreadActions::TalkThreadActions(TalkThreadModel& model) : QObject(&model), model_(model) {}

bool TalkThreadActions::isPinned(const TalkMessage& message) const
{
    const QList<TalkThreadRules::Pin> pins = model_.pins();
    return std::any_of(pins.cbegin(), pins.cend(), [&](const TalkThreadRules::Pin& pin) { return pin.id == message.id; });
}

QList<TalkThreadRules::MenuEntry> TalkThreadActions::menu(const TalkMessage& message) const
{
    return TalkThreadRules::menuRows(message, {model_.thread(), model_.config(), model_.ai(), model_.me(), isPinned(message)});
}

QString TalkThreadActions::title(const TalkThreadRules::MenuEntry& entry)
{
    switch (entry.row) {
    case MenuRow::readBy: return L10n::Talk::readBy();
    case MenuRow::openItem: return L10n::Talk::openItem();
    case MenuRow::reply: return L10n::Talk::reply();
    case MenuRow::pin: return L10n::Talk::pin();
    case MenuRow::unpin: return L10n::Talk::unpin();
    case MenuRow::copy: return L10n::Talk::copy();
    case MenuRow::edit: return L10n::Talk::edit();
    case MenuRow::askAi: return L10n::Talk::Ai::ask();
    case MenuRow::askFile: return L10n::Talk::Ai::askFile(entry.file ? entry.file->name : QString());
    case MenuRow::transcribe: return L10n::Talk::Ai::transcribe();
    case MenuRow::propose: return L10n::Talk::Proposal::offer();
    case MenuRow::toItem: return L10n::Talk::toItem();
    case MenuRow::save: return L10n::Talk::saveToFavorites();
    case MenuRow::remove: return L10n::Talk::delete_();
    case MenuRow::report: return L10n::Talk::report();
    }
    return QString();
}

QString TalkThreadActions::icon(MenuRow row)
{
    switch (row) {
    case MenuRow::readBy: return QStringLiteral("checkmark.circle");
    case MenuRow::openItem: return QStringLiteral("checkmark.square");
    case MenuRow::reply: return QStringLiteral("arrowshape.turn.up.left");
    case MenuRow::pin: return QStringLiteral("pin");
    case MenuRow::unpin: return QStringLiteral("pin.slash");
    case MenuRow::copy: return QStringLiteral("doc.on.doc");
    case MenuRow::edit: return QStringLiteral("pencil");
    case MenuRow::askAi: return QStringLiteral("sparkles");
    case MenuRow::askFile: return QStringLiteral("doc.text.magnifyingglass");
    case MenuRow::transcribe: return QStringLiteral("waveform");
    case MenuRow::propose: return QStringLiteral("checkmark.bubble");
    case MenuRow::toItem: return QStringLiteral("checkmark.square");
    case MenuRow::save: return QStringLiteral("bookmark");
    case MenuRow::remove: return QStringLiteral("trash");
    case MenuRow::report: return QStringLiteral("flag");
    }
    return QString();
}

void TalkThreadActions::toggleReaction(const TalkMessage& message, const QString& emoji)
{
    if (!model_.data())
        return;
    const bool mine = TalkThreadRules::reactors(message, emoji).contains(model_.me());
    const std::optional<QString> sent = mine ? std::nullopt : std::optional<QString>(emoji);
    talk_thread_actions::request<TalkMessage>(&model_, model_.client(), [id = message.id, sent](const ZazorClient& c) { return c.reactToTalkMessage(id, sent); }, After::failText,
        [](TalkThreadModel& model, const TalkMessage& answer) {
            QList<TalkMessage> messages = model.messages();
            for (TalkMessage& entry : messages) {
                if (entry.id == answer.id)
                    entry = answer;
            }
            model.setMessages(messages);
        });
}

void TalkThreadActions::setPinned(const TalkMessage& message, bool pinnedNow)
{
    if (!model_.data())
        return;
    UpdateTalkThreadBody body;
    UpdateTalkThreadBody::PinPayload pin;
    pin.messageId = message.id;
    pin.pinned = !pinnedNow;
    body.pin = pin;
    talk_thread_actions::request<TalkThread>(&model_, model_.client(), [id = model_.threadId(), body](const ZazorClient& c) { return c.updateTalkThread(id, body); },
                                              After::failText,
                                              [](TalkThreadModel& model, const TalkThread& thread) { model.setThread(thread); });
}

void TalkThreadActions::resolveProposal(const TalkMessage& message, bool accept)
{
    if (model_.data())
        talk_thread_actions::request<TalkMessage>(&model_, model_.client(), [id = message.id, accept](const ZazorClient& c) { return c.resolveTalkProposal(id, accept); }, After::reload);
}

void TalkThreadActions::startEdit(const TalkMessage& message)
{
    if (!model_.saveDraft())
        return;
    model_.setEditing(message);
    Q_EMIT editRequested(message);
}

void TalkThreadActions::run(const TalkThreadRules::MenuEntry& entry, const TalkMessage& message)
{
    if (!model_.data())
        return;
    const ZazorClient client = model_.client();
    switch (entry.row) {
    case MenuRow::readBy: Q_EMIT readersRequested(message); return;
    case MenuRow::openItem:
        if (message.itemId)
            Q_EMIT itemRequested(*message.itemId);
        return;
    case MenuRow::reply: model_.startReply(message); return;
    case MenuRow::pin:
    case MenuRow::unpin: setPinned(message, entry.row == MenuRow::unpin); return;
    case MenuRow::copy:
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(message.text.value_or(QString()));
        return;
    case MenuRow::edit: startEdit(message); return;
    case MenuRow::askAi: Q_EMIT aiAskRequested(message, std::nullopt, false); return;
    case MenuRow::askFile: Q_EMIT aiAskRequested(message, entry.file, false); return;
    case MenuRow::transcribe: Q_EMIT aiAskRequested(message, std::nullopt, true); return;
    case MenuRow::propose:
        talk_thread_actions::request<TalkMessage>(&model_, client, [id = message.id](const ZazorClient& c) { return c.proposeTalkItem(id); }, After::reload);
        return;
    case MenuRow::toItem:
        talk_thread_actions::request<Components::Schemas::TalkToItemResult>(&model_, client, [id = message.id](const ZazorClient& c) { return c.talkMessageToItem(id); },
                                                                             After::reloadAlways);
        return;
    case MenuRow::save:
        talk_thread_actions::request<TalkMessage>(&model_, client, [id = message.id](const ZazorClient& c) { return c.saveTalkMessage(id); }, After::nothing);
        return;
    case MenuRow::remove:
        talk_thread_actions::request<TalkMessage>(&model_, client, [id = message.id](const ZazorClient& c) { return c.deleteTalkMessage(id); }, After::reloadAlways);
        return;
    case MenuRow::report: Q_EMIT reportRequested(message); return;
    }
}
