#include "DozudOru/talk/composer/TalkMessageActions.h"

#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "api/schema/Schemas/TalkToItemResult.h"
#include "api/schema/Schemas/UpdateTalkThreadBody.h"
#include "l10n/generated/Guide.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using Components::Schemas::TalkMessage;
using Components::Schemas::UpdateTalkThreadBody;
using Kind = TalkMessageMenu::Kind;

TalkMessageActions::TalkMessageActions(QString threadId, TalkComposerModel& composer, QObject* parent)
    : QObject(parent), threadId_(std::move(threadId)), composer_(composer)
{
}

QList<MenuAction> TalkMessageActions::menu(const TalkMessage& message, const TalkMessageMenu::Context& context)
{
    QList<MenuAction> actions;
    for (const TalkMessageMenu::Entry& entry : TalkMessageMenu::entries(message, context)) {
        actions << MenuAction(entry.objectName, entry.title, [this, entry, message] { perform(entry, message); })
                       .withSymbol(entry.symbol)
                       .withDestructive(entry.destructive);
    }
    return actions;
}

void TalkMessageActions::perform(const TalkMessageMenu::Entry& entry, const TalkMessage& message)
{
    switch (entry.kind) {
    case Kind::ReadBy:
        Q_EMIT readersRequested(message);
        break;
    case Kind::OpenItem:
        Q_EMIT itemRequested(message.itemId.value_or(QString()));
        break;
    case Kind::Report:
        Q_EMIT reportRequested(message);
        break;
    case Kind::Reply:
        startReply(message);
        break;
    case Kind::Copy:
        QGuiApplication::clipboard()->setText(message.text.value_or(QString()));
        break;
    case Kind::Edit:
        composer_.startEdit(message);
        break;
    case Kind::AskAi:
        Q_EMIT aiQuestionRequested({std::nullopt, message.id, std::nullopt, entry.excerpt});
        break;
    case Kind::AskFile: {
        QString name;
        for (const auto& file : message.files.value_or(QList<Components::Schemas::TalkFile>())) {
            if (file.id == entry.fileId)
                name = file.name;
        }
        Q_EMIT aiQuestionRequested({std::nullopt, message.id, entry.fileId, name});
        break;
    }
    case Kind::Transcribe:
        Q_EMIT aiQuestionRequested({message.id, std::nullopt, std::nullopt, std::nullopt});
        break;
    case Kind::Pin:
    case Kind::Unpin:
        togglePin(message, entry.kind == Kind::Unpin);
        break;
    case Kind::Propose:
        proposeItem(message);
        break;
    case Kind::ToItem:
        makeItem(message);
        break;
    case Kind::Save:
        saveToFavorites(message);
        break;
    case Kind::Delete:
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
    QPointer<TalkMessageActions> self(this);
    UpdateTalkThreadBody body;
    body.pin = UpdateTalkThreadBody::PinPayload{message.id, !pinned};
    try {
        const auto thread = co_await client_().updateTalkThread(threadId_, body);
        if (self)
            Q_EMIT threadChanged(thread);
    } catch (const std::exception&) {
        if (self)
            Q_EMIT failed(L10n::Talk::Info::failed());
    }
}

QCoro::Task<> TalkMessageActions::proposeItem(TalkMessage message)
{
    QPointer<TalkMessageActions> self(this);
    try {
        co_await client_().proposeTalkItem(message.id);
    } catch (const std::exception&) {
        if (self)
            Q_EMIT failed(L10n::Talk::Info::failed());
        co_return;
    }
    if (self)
        Q_EMIT reloadRequested();
}

QCoro::Task<> TalkMessageActions::makeItem(TalkMessage message)
{
    QPointer<TalkMessageActions> self(this);
    try {
        co_await client_().talkMessageToItem(message.id);
    } catch (const std::exception&) {
        // The reload shows what the service holds either way.
    }
    if (self)
        Q_EMIT reloadRequested();
}

QCoro::Task<> TalkMessageActions::saveToFavorites(TalkMessage message)
{
    try {
        co_await client_().saveTalkMessage(message.id);
    } catch (const std::exception&) {
        // Saving tells nothing either way.
    }
}

QCoro::Task<> TalkMessageActions::deleteMessage(TalkMessage message)
{
    QPointer<TalkMessageActions> self(this);
    try {
        co_await client_().deleteTalkMessage(message.id);
    } catch (const std::exception&) {
        // A message whose deletion failed stays, as the reload shows.
    }
    if (self)
        Q_EMIT reloadRequested();
}

QCoro::Task<> TalkMessageActions::resolveProposal(TalkMessage message, bool accept)
{
    QPointer<TalkMessageActions> self(this);
    try {
        co_await client_().resolveTalkProposal(message.id, accept);
    } catch (const std::exception&) {
        if (self)
            Q_EMIT failed(L10n::Talk::Info::failed());
        co_return;
    }
    if (self)
        Q_EMIT reloadRequested();
}
