/*
 * Builds the context menu of a message and carries out the entry that was picked. Some entries go
 * to the screen as signals, reply and edit go to the composer, copying goes to the clipboard, and
 * the rest start a coroutine that calls the service. Their outcome comes back as threadChanged(),
 * reloadRequested() or failed(), except for saving, which reports nothing. This object may be
 * destroyed while a request runs, so a coroutine that emits afterwards checks a QPointer first.
 */
#include "DozudOru/talk/composer/TalkMessageActions.h"

#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "api/schema/Schemas/TalkToItemResult.h"
#include "api/schema/Schemas/UpdateTalkThreadBody.h"
#include "l10n/generated/Guide.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

using Components::Schemas::TalkMessage;
using Components::Schemas::UpdateTalkThreadBody;

TalkMessageActions::TalkMessageActions(QString threadId, TalkComposerModel& composer, QObject* parent)
    : QObject(parent), threadId_(std::move(threadId)), composer_(composer)
{
}

QList<MenuAction> TalkMessageActions::menu(const TalkMessage& message, const TalkMessageMenu::Context& context)
{
    QList<MenuAction> actions;
    for (const TalkMessageMenu::Entry& entry : TalkMessageMenu::entries(message, context)) {
        // The callback holds copies of the entry and the message, so it does not depend on the
        // caller's message. It also holds this object's plain pointer and must not run after the
        // object is gone.
        actions << MenuAction(entry.objectName, entry.title, [this, entry, message] { perform(entry, message); })
                       .withSymbol(entry.symbol)
                       .withDestructive(entry.destructive);
    }
    return actions;
}

void TalkMessageActions::perform(const TalkMessageMenu::Entry& entry, const TalkMessage& message)
{
    // The service calls are started and not awaited: perform() returns once such a coroutine first
    // suspends, and the coroutine finishes by itself from the event loop.
    switch (entry.kind) {
    case TalkMessageMenu::Kind::ReadBy:
        Q_EMIT readersRequested(message);
        break;
    case TalkMessageMenu::Kind::OpenItem:
        Q_EMIT itemRequested(message.itemId.value_or(QString()));
        break;
    case TalkMessageMenu::Kind::Report:
        Q_EMIT reportRequested(message);
        break;
    case TalkMessageMenu::Kind::Reply:
        startReply(message);
        break;
    case TalkMessageMenu::Kind::Copy:
        // A message without text puts an empty string on the clipboard.
        QGuiApplication::clipboard()->setText(message.text.value_or(QString()));
        break;
    case TalkMessageMenu::Kind::Edit:
        composer_.startEdit(message);
        break;
    case TalkMessageMenu::Kind::AskAi:
        Q_EMIT aiPromptRequested(TalkAiPrompt(QString(), std::nullopt, message.id, std::nullopt, entry.excerpt));
        break;
    case TalkMessageMenu::Kind::AskFile: {
        QString name;
        // The name stays empty when the message has no files or none with the entry's id.
        for (const auto& file : message.files.value_or(QList<Components::Schemas::TalkFile>())) {
            if (file.id == entry.fileId)
                name = file.name;
        }
        Q_EMIT aiPromptRequested(TalkAiPrompt(QString(), std::nullopt, message.id, entry.fileId, name));
        break;
    }
    case TalkMessageMenu::Kind::Transcribe:
        // Here the message id is the second argument. AskAi and AskFile pass nullopt there and
        // give the id as the third.
        Q_EMIT aiPromptRequested(TalkAiPrompt(QString(), message.id));
        break;
    case TalkMessageMenu::Kind::Pin:
    case TalkMessageMenu::Kind::Unpin:
        // The flag is the state before the click: Unpin passes true, and togglePin() then sends
        // false.
        togglePin(message, entry.kind == TalkMessageMenu::Kind::Unpin);
        break;
    case TalkMessageMenu::Kind::Propose:
        proposeItem(message);
        break;
    case TalkMessageMenu::Kind::ToItem:
        makeItem(message);
        break;
    case TalkMessageMenu::Kind::Save:
        saveToFavorites(message);
        break;
    case TalkMessageMenu::Kind::Delete:
        deleteMessage(message);
        break;
    }
}

void TalkMessageActions::startReply(const TalkMessage& message)
{
    composer_.startReply(message);
}

QCoro::Task<> TalkMessageActions::togglePin(TalkMessage message, bool pinned)
{
    // Taken before the first suspension, while this object surely exists. The message is a
    // by-value parameter, so the coroutine frame owns its copy.
    QPointer<TalkMessageActions> self(this);
    UpdateTalkThreadBody body;
    body.pin = UpdateTalkThreadBody::PinPayload{message.id, !pinned};
    try {
        // The answer is the updated thread itself, so it is passed on directly and no reload is
        // asked for.
        const auto thread = co_await client_().updateTalkThread(threadId_, body);
        if (self)
            Q_EMIT threadChanged(thread);
    } catch (const std::exception&) {
        if (self)
            Q_EMIT failed(L10n::Talk::Info::failed());
    }
}

namespace talk_message_actions {

// What a failed request of the menu leads to.
enum class OnFailure {
    Reload,  // the reload shows what the service holds either way
    Notice,  // the screen's failure line, and no reload
};

// Awaits a request that changes the thread and then asks for a reload.
template <class T>
QCoro::Task<> changeThread(QPointer<TalkMessageActions> self, QCoro::Task<T> request, OnFailure onFailure)
{
    try {
        // The request was already started by the caller, and this waits for its end. The result is
        // dropped, since the reload brings the new state.
        co_await std::move(request);
    } catch (const std::exception&) {
        if (self && onFailure == OnFailure::Notice)
            Q_EMIT self->failed(L10n::Talk::Info::failed());
        // Leaves in the Notice case even if the object is gone and nothing was emitted. In the
        // Reload case a failure falls through to the same signal as a success.
        if (onFailure != OnFailure::Reload)
            co_return;
    }
    if (self)
        Q_EMIT self->reloadRequested();
}

}  // namespace talk_message_actions

using talk_message_actions::OnFailure;

// Each request keeps its client in its own frame until the answer; the
// tasks are named locals, out of the co_await expressions.
QCoro::Task<> TalkMessageActions::proposeItem(TalkMessage message)
{
    const ZazorClient client = client_();
    const QPointer<TalkMessageActions> self(this);
    QCoro::Task<TalkMessage> request = client.proposeTalkItem(message.id);
    // The helper gets its own copy of the QPointer and takes over the request, because a task can
    // be moved but not copied.
    QCoro::Task<> change = talk_message_actions::changeThread(self, std::move(request), OnFailure::Notice);
    co_await std::move(change);
}

QCoro::Task<> TalkMessageActions::makeItem(TalkMessage message)
{
    const ZazorClient client = client_();
    const QPointer<TalkMessageActions> self(this);
    QCoro::Task<Components::Schemas::TalkToItemResult> request = client.talkMessageToItem(message.id);
    // With Reload a failure emits no failed(): the user sees the reloaded thread and no message
    // about the error.
    QCoro::Task<> change = talk_message_actions::changeThread(self, std::move(request), OnFailure::Reload);
    co_await std::move(change);
}

QCoro::Task<> TalkMessageActions::saveToFavorites(TalkMessage message)
{
    // Needs no QPointer, as nothing after the await touches this object.
    try {
        co_await client_().saveTalkMessage(message.id);
    } catch (const std::exception&) {
        // Saving tells nothing either way.
    }
}

QCoro::Task<> TalkMessageActions::deleteMessage(TalkMessage message)
{
    const ZazorClient client = client_();
    const QPointer<TalkMessageActions> self(this);
    QCoro::Task<TalkMessage> request = client.deleteTalkMessage(message.id);
    // The message is not removed locally. If the request fails, the reload still runs and the
    // thread is shown as the service has it.
    QCoro::Task<> change = talk_message_actions::changeThread(self, std::move(request), OnFailure::Reload);
    co_await std::move(change);
}

// The answered state reaches the card through the reload; a failed answer
// leaves the card as it was and says so on the failure line.
QCoro::Task<> TalkMessageActions::resolveProposal(TalkMessage message, bool accept)
{
    const ZazorClient client = client_();
    const QPointer<TalkMessageActions> self(this);
    // Accepting and declining share this path and differ just in the flag sent.
    QCoro::Task<TalkMessage> request = client.resolveTalkProposal(message.id, accept);
    QCoro::Task<> change = talk_message_actions::changeThread(self, std::move(request), OnFailure::Notice);
    co_await std::move(change);
}
