/*
 * Holds what the composer is working on and announces each change through signals, so views read
 * the state again rather than keep their own. changed() covers whatever is shown, while
 * draftChanged() marks the text or reply that is worth keeping. Attachments are shared items the
 * model watches while they prepare, and discards unless a send hands them on. send() picks one
 * route from the current state and empties the composer before it emits the request. Its
 * coroutines can outlive the model, so they hold a guarded pointer and check it after each wait.
 */
#include "DozudOru/talk/composer/TalkComposerModel.h"

#include "DozudOru/talk/composer/TalkAttachmentIntake.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "DozudOru/talk/composer/TalkRecordingController.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "l10n/generated/Guide.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <algorithm>

using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

TalkComposerModel::TalkComposerModel(QObject* parent)
    : QObject(parent), intake_(std::make_unique<TalkAttachmentIntake>(*this)),
      recording_(new TalkRecordingController(*this, this))
{
    // Changes in the recording are passed on as the model's own, so a view has one signal to
    // follow.
    connect(recording_, &TalkRecordingController::changed, this, &TalkComposerModel::changed);
}

TalkComposerModel::~TalkComposerModel()
{
    // Waiting attachments own temporary copies.
    for (const std::shared_ptr<TalkDraftItem>& item : std::as_const(attachments_))
        item->discard();
}

void TalkComposerModel::setThread(const std::optional<TalkThread>& thread)
{
    thread_ = thread;
    Q_EMIT changed();
}

void TalkComposerModel::setConfig(const std::optional<TalkConfig>& config)
{
    config_ = config;
    Q_EMIT changed();
}

void TalkComposerModel::setAi(const std::optional<TalkAiState>& ai)
{
    ai_ = ai;
    Q_EMIT changed();
}

void TalkComposerModel::setAiFailed(std::optional<AiFailure> failure)
{
    aiFailed_ = failure;
    Q_EMIT changed();
}

void TalkComposerModel::setMe(const QString& userId)
{
    me_ = userId;
    Q_EMIT changed();
}

void TalkComposerModel::setCallActive(bool active)
{
    callActive_ = active;
    // A call takes the microphone: a recording in progress ends unsent,
    // and the record button's mode hint goes with it (the button hides).
    if (active) {
        recording_->cancelRecording();
        recording_->clearModeHint();
    }
    Q_EMIT changed();
}

void TalkComposerModel::setHasCamera(bool has)
{
    // A repeated report of the same camera state gives no signal.
    if (hasCamera_ == has)
        return;
    hasCamera_ = has;
    Q_EMIT changed();
}

void TalkComposerModel::noteStopped(bool video) const
{
    if (hold_.stopped)
        hold_.stopped(video);
}

void TalkComposerModel::noteSettled() const
{
    if (hold_.settled)
        hold_.settled();
}

bool TalkComposerModel::textsDraining() const
{
    // With no hold set the answer is false, so nothing counts as draining.
    return hold_.draining && hold_.draining();
}

bool TalkComposerModel::takeWaiting() const
{
    return hold_.takeWaiting && hold_.takeWaiting();
}

// ---- The draft --------------------------------------------------------------

void TalkComposerModel::setText(const QString& text)
{
    // Stops a loop when a text field answers changed() by writing the same text back.
    if (text == text_)
        return;
    text_ = text;
    Q_EMIT draftChanged();
    Q_EMIT changed();
}

void TalkComposerModel::appendEmoji(const QString& emoji)
{
    setText(text_ + emoji);
}

void TalkComposerModel::setReplyTo(const std::optional<TalkMessage>& message)
{
    replyTo_ = message;
    Q_EMIT draftChanged();
    Q_EMIT changed();
}

void TalkComposerModel::startReply(const TalkMessage& message)
{
    replyTo_ = message;
    editing_.reset();
    // The edit is ended above because addressesMascot() takes the edit state into account. A text
    // of "hi" becomes "@", the guide's name and " hi"; a text that already addresses the chat AI
    // is left as it is.
    if (message.ai && ai_ && ai_->enabled && !addressesMascot())
        text_ = QLatin1Char('@') + L10n::Guide::name() + QLatin1Char(' ') + text_;
    Q_EMIT draftChanged();
    Q_EMIT changed();
}

void TalkComposerModel::startEdit(const TalkMessage& message)
{
    // With no stash set the edit goes ahead. When the stash fails, nothing has been changed yet,
    // so the draft stays in place.
    if (stash_ && !stash_())
        return;
    editing_ = message;
    replyTo_.reset();
    text_ = message.text.value_or(QString());
    // draftChanged() is left out on purpose of the state: the text now belongs to the edited
    // message and must not pass for the draft.
    Q_EMIT changed();
}

void TalkComposerModel::cancelContext()
{
    // The reply is dropped first, because ending an edit may bring back the reply of the kept
    // draft.
    replyTo_.reset();
    if (editing_)
        endEditing();
    Q_EMIT draftChanged();
    Q_EMIT changed();
}

void TalkComposerModel::endEditing()
{
    // Edit mode ends even if the draft cannot be read below.
    editing_.reset();
    std::optional<Draft> draft;
    try {
        if (readDraft_)
            draft = readDraft_();
    } catch (const std::exception&) {
        // The edited text stays in the composer.
        Q_EMIT failed(L10n::Talk::Info::failed());
        Q_EMIT changed();
        return;
    }
    // With no kept draft, both the text and the reply end up empty.
    text_ = draft ? draft->text : QString();
    replyTo_ = draft ? draft->replyTo : std::nullopt;
    Q_EMIT changed();
}

std::optional<QString> TalkComposerModel::replyId() const
{
    return replyTo_ ? std::optional<QString>(replyTo_->id) : std::nullopt;
}

// ---- Notice and files -------------------------------------------------------

void TalkComposerModel::setNotice(const std::optional<QString>& notice)
{
    // Setting the same notice again, or clearing an empty one, gives no signal.
    if (notice_ == notice)
        return;
    notice_ = notice;
    Q_EMIT noticeChanged(notice_);
    Q_EMIT changed();
}

bool TalkComposerModel::addAttachment(const std::shared_ptr<TalkDraftItem>& item)
{
    // With 10 waiting, the next one is refused. The item is discarded here, since the caller has
    // handed it over and nobody else would clean it up.
    if (attachments_.size() >= attachmentLimit) {
        item->discard();
        setNotice(L10n::Talk::attachmentLimit(attachmentLimit));
        return false;
    }
    attachments_.append(item);
    connect(item.get(), &TalkDraftItem::changed, this, &TalkComposerModel::changed);
    // The item is in the list before the watch starts, so a preparation that fails at once still
    // finds it there. The watch is not awaited; it runs on by itself.
    watchPreparation(QPointer<TalkComposerModel>(this), item);
    Q_EMIT changed();
    return true;
}

// Static, with both parameters taken by value: the coroutine keeps the item alive, and the guarded
// pointer turns null if the model goes first.
QCoro::Task<> TalkComposerModel::watchPreparation(QPointer<TalkComposerModel> self, std::shared_ptr<TalkDraftItem> item)
{
    const bool ready = co_await item->prepared();
    // Only a phase of failed is reported; an item that is not ready for another reason ends the
    // watch quietly.
    if (ready || !self || item->phase().kind != TalkDraftItem::Phase::Kind::failed)
        co_return;
    const QString id = item->id();
    const bool waiting = std::any_of(self->attachments_.cbegin(), self->attachments_.cend(),
                                     [&id](const std::shared_ptr<TalkDraftItem>& other) { return other->id() == id; });
    // Taken out by hand meanwhile: its failure is no news.
    if (!waiting)
        co_return;
    self->removeAttachment(id);
    // The coroutine's own share keeps the item alive, so its failure can still be read after
    // removal.
    self->setNotice(item->failure());
}

void TalkComposerModel::removeAttachment(const QString& id)
{
    const qsizetype removed = attachments_.removeIf([this, &id](const std::shared_ptr<TalkDraftItem>& item) {
        if (item->id() != id)
            return false;
        // Disconnected before the discard, so a signal given during it cannot reach views while
        // the list is being altered.
        item->disconnect(nullptr, this, nullptr);
        item->discard();
        return true;
    });
    if (removed > 0)
        Q_EMIT changed();
}

void TalkComposerModel::discardAttachments()
{
    // The list is emptied before the items are discarded, so anyone who looks at it meanwhile
    // finds it empty.
    const Attachments items = std::exchange(attachments_, {});
    for (const std::shared_ptr<TalkDraftItem>& item : items) {
        item->disconnect(nullptr, this, nullptr);
        item->discard();
    }
    if (!items.isEmpty())
        Q_EMIT changed();
}

// ---- Mentions and the chat AI ----------------------------------------------

QStringList TalkComposerModel::mentionSuggestions() const
{
    // The rules get the edit and recording state along with the text, so the suggestions can
    // depend on what the composer is doing.
    return TalkComposerRules::mentionSuggestions(text_, editing_.has_value(), recording_->recording(), thread_, ai_,
                                                 me_);
}

void TalkComposerModel::insertMention(const QString& candidate)
{
    setText(TalkComposerRules::insertMention(text_, candidate));
}

bool TalkComposerModel::addressesMascot() const
{
    return TalkComposerRules::addressesMascot(ai_, editing_.has_value(), text_);
}

void TalkComposerModel::toggleChatHistory()
{
    withChatHistory_ = !withChatHistory_;
    Q_EMIT changed();
}

void TalkComposerModel::toggleCallNotes()
{
    withCallNotes_ = !withCallNotes_;
    Q_EMIT changed();
}

void TalkComposerModel::resetAiToggles()
{
    withChatHistory_ = false;
    withCallNotes_ = false;
    Q_EMIT changed();
}

// ---- Showing the row --------------------------------------------------------

bool TalkComposerModel::attachAllowed() const
{
    return TalkComposerRules::attachAllowed(editing_.has_value(), config_, thread_);
}

bool TalkComposerModel::canRecord() const
{
    return TalkComposerRules::canRecord(callActive_, editing_.has_value(), config_, thread_);
}

bool TalkComposerModel::videoNotesAvailable() const
{
    return TalkComposerRules::videoNotesAvailable(config_, thread_, hasCamera_);
}

bool TalkComposerModel::showsSend() const
{
    return TalkComposerRules::showsSend(text_, attachments_.size(), editing_.has_value());
}

bool TalkComposerModel::showsRecord() const
{
    return TalkComposerRules::showsRecord(canRecord(), recording_->recording(), attachments_.size(), text_);
}

// ---- Sending ----------------------------------------------------------------

QCoro::Task<> TalkComposerModel::send()
{
    QPointer<TalkComposerModel> self(this);
    // While a question is out, a second press of send does nothing.
    if (aiSending_)
        co_return;
    const QString body = TalkComposerRules::body(text_);
    // An edit needs a text. Otherwise files alone are enough: an empty body with 2 attachments
    // goes on, an empty body with none stops here.
    if (body.isEmpty() && (editing_ || attachments_.isEmpty()))
        co_return;
    // The message answered when the send starts: a reply chosen while the
    // chat AI is asked does not change where this one goes.
    const std::optional<QString> reply = replyId();

    // Only a plain text can become a question: an edit or waiting files skip this step.
    if (!editing_ && attachments_.isEmpty() && ai_ && ai_->enabled && aiAsker_) {
        aiSending_ = true;
        Q_EMIT aiSendingChanged(true);
        // Refused is the starting value, so an asker that throws counts as a refusal and the text
        // stays for another try.
        AiAskOutcome outcome = AiAskOutcome::Refused;
        try {
            outcome = co_await aiAsker_(body);
        } catch (const std::exception&) {
        }
        // The model may have been destroyed during the wait, so no member is touched before this
        // check.
        if (!self)
            co_return;
        aiSending_ = false;
        Q_EMIT aiSendingChanged(false);
        // Refused keeps the composer as it is. NotAsked falls through, and the same body is sent
        // as an ordinary message.
        if (outcome == AiAskOutcome::Refused)
            co_return;
        if (outcome == AiAskOutcome::Asked) {
            // Later typing goes with the rest: the question was the body.
            text_.clear();
            replyTo_.reset();
            Q_EMIT draftChanged();
            Q_EMIT changed();
            Q_EMIT reloadRequested();
            co_return;
        }
    }

    Q_EMIT failed(QString());
    // The edit and the attachments are looked at again, since both may have changed while the chat
    // AI was asked; the body and the reply are those from the start.
    if (editing_) {
        co_await sendEdit(editing_->id, body);
        co_return;
    }
    if (!attachments_.isEmpty()) {
        // Ownership moves to the receiver of sendFilesRequested(). The items are disconnected but
        // not discarded, because their files are still to be sent.
        const Attachments files = std::exchange(attachments_, {});
        for (const std::shared_ptr<TalkDraftItem>& item : files)
            item->disconnect(nullptr, this, nullptr);
        setNotice(std::nullopt);
        text_.clear();
        replyTo_.reset();
        Q_EMIT draftChanged();
        Q_EMIT changed();
        // An empty body is passed as no text at all. The reply was copied at the start, so
        // clearing replyTo_ above does not lose it.
        Q_EMIT sendFilesRequested(files, body.isEmpty() ? std::nullopt : std::optional<QString>(body), reply);
        co_return;
    }
    SendTalkMessageBody message;
    // Each message gets a fresh id, so two sends of the same text can be told apart.
    message.clientId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    message.text = body;
    message.replyTo = reply;
    // Emptied before the request is emitted, so whoever handles it already finds a clear composer.
    text_.clear();
    replyTo_.reset();
    Q_EMIT draftChanged();
    Q_EMIT changed();
    Q_EMIT sendTextRequested(message);
}

// The id and the body are taken by value, so they last through the wait even if editing_ is reset
// meanwhile.
QCoro::Task<> TalkComposerModel::sendEdit(QString messageId, QString body)
{
    QPointer<TalkComposerModel> self(this);
    // Without a client source no request can start; edit mode and the text are kept.
    if (!client_) {
        Q_EMIT failed(L10n::Talk::sendFailed());
        co_return;
    }
    try {
        co_await client_().editTalkMessage(messageId, body);
    } catch (const std::exception&) {
        // Edit mode and the text stay, so the send can be repeated.
        if (self)
            Q_EMIT failed(L10n::Talk::sendFailed());
        co_return;
    }
    if (!self)
        co_return;
    // Brings back the draft stashed by startEdit(). It emits changed() but not draftChanged(), so
    // that signal follows here.
    endEditing();
    Q_EMIT draftChanged();
    Q_EMIT reloadRequested();
}
