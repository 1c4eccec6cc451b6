/*
 * Holds the edited copy of a chat's AI settings, sends it on save and tells the view about each
 * step. The setters change the copy and emit changed() only on a real difference; body() turns the
 * copy into a request. save() marks the model busy and starts run(), which waits for the service,
 * calls onSaved on success, clears the busy flag and emits finished() before a last changed(). The
 * model may be destroyed while run() waits, so run() works on its own copies and reaches the model
 * through a guarded pointer.
 */
#include "DozudOru/calls/chatai/TalkAiSettingsModel.h"

#include "api/schema/Schemas/TalkAiState.h"

using Components::Schemas::TalkAiModelChoice;
using Components::Schemas::TalkAiSettings;
using Components::Schemas::UpdateTalkAiBody;

TalkAiSettingsModel::TalkAiSettingsModel(TalkAiSession session, QString threadId, QList<TalkAiModelChoice> choices,
                                         TalkAiSettings value, std::function<void()> onSaved, QObject* parent)
    : QObject(parent), session_(std::move(session)), threadId_(std::move(threadId)), choices_(std::move(choices)),
      value_(std::move(value)), onSaved_(std::move(onSaved))
{
}

QList<TalkAiSettingsModel::Source> TalkAiSettingsModel::offeredSources()
{
    return {Source::off, Source::_default, Source::personal, Source::shared, Source::key};
}

bool TalkAiSettingsModel::providerSource() const
{
    return value_.source == Source::shared || value_.source == Source::key;
}

// With source shared and no consent this is false; with source off it is true whatever the
// consent, as long as no save is running.
bool TalkAiSettingsModel::saveEnabled() const
{
    return !busy_ && (!providerSource() || consent_);
}

QList<TalkAiModelPicker::Row> TalkAiSettingsModel::modelRows(bool speech) const
{
    QStringList options;
    const QString provider = Components::Schemas::toRaw(value_.provider);
    for (const TalkAiModelChoice& choice : choices_) {
        // Providers are compared by their raw words, so the choice's provider and the setting's
        // need not be of one type. Text and speech models share one list and are told apart by the
        // flag.
        if (choice.speech == speech && Components::Schemas::toRaw(choice.provider) == provider)
            options.append(choice.model);
    }
    return TalkAiModelPicker::rows(options, speech ? value_.speechModel : value_.model, false);
}

// The template is defined here because only this file instantiates it; a call from another source
// file would not link.
template <class T> void TalkAiSettingsModel::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void TalkAiSettingsModel::setSource(Source source)
{
    assign(value_.source, source);
}

void TalkAiSettingsModel::setProvider(Provider provider)
{
    // Choosing the same provider again must return before the models are cleared. The three fields
    // are written directly and not through assign, so that listeners get one changed() and never
    // see the new provider with an old model.
    if (value_.provider == provider)
        return;
    value_.provider = provider;
    value_.model.clear();
    value_.speechModel.clear();
    Q_EMIT changed();
}

void TalkAiSettingsModel::setModel(const QString& model)
{
    assign(value_.model, model);
}

void TalkAiSettingsModel::setSpeechModel(const QString& model)
{
    assign(value_.speechModel, model);
}

void TalkAiSettingsModel::setFolderId(const QString& folderId)
{
    assign(value_.folderId, folderId);
}

void TalkAiSettingsModel::setPerUserDay(qint64 limit)
{
    assign(value_.perUserDay, limit);
}

void TalkAiSettingsModel::setPerChatDay(qint64 limit)
{
    assign(value_.perChatDay, limit);
}

void TalkAiSettingsModel::setKey(const QString& key)
{
    assign(key_, key);
}

void TalkAiSettingsModel::setClearKey(bool clear)
{
    assign(clearKey_, clear);
}

void TalkAiSettingsModel::setConsent(bool consent)
{
    assign(consent_, consent);
}

UpdateTalkAiBody TalkAiSettingsModel::body() const
{
    // Hidden fields keep and send what they hold.
    UpdateTalkAiBody body;
    body.source = value_.source;
    // The request has its own provider type, reached through the raw word; a word it does not know
    // leaves the body's provider untouched.
    if (const auto provider = Components::Schemas::fromRaw<UpdateTalkAiBody::ProviderPayload>(
            Components::Schemas::toRaw(value_.provider)))
        body.provider = *provider;
    body.model = value_.model;
    body.speechModel = value_.speechModel;
    body.folderId = value_.folderId;
    body.perUserDay = value_.perUserDay;
    body.perChatDay = value_.perChatDay;
    // An empty key field means no new key was typed, so the body's key is not set at all. Consent
    // below is likewise set only when given, never as false.
    if (!key_.isEmpty())
        body.key = key_;
    body.clearKey = clearKey_;
    if (consent_)
        body.sharingConsent = true;
    return body;
}

void TalkAiSettingsModel::save()
{
    // This also covers a second press during a save, since saveEnabled is false while busy.
    if (!saveEnabled())
        return;
    busy_ = true;
    failed_ = false;
    Q_EMIT changed();
    run(QPointer<TalkAiSettingsModel>(this), session_.client(), threadId_, body(), onSaved_);
}

// Static and with every argument by value, so the coroutine frame owns what the request needs even
// when the model goes away during the wait.
QCoro::Task<> TalkAiSettingsModel::run(QPointer<TalkAiSettingsModel> self, ZazorClient client, QString threadId,
                                       UpdateTalkAiBody body, std::function<void()> onSaved)
{
    bool saved = false;
    try {
        co_await client.updateTalkAi(threadId, body);
        saved = true;
    } catch (const std::exception&) {
    }
    // A sheet closed during the save still reports a save that succeeded.
    if (saved && self)
        self->assign(self->key_, QString());
    // Uses the frame's own copy of the callback, which may itself lead to the model's destruction;
    // hence the check that follows.
    if (saved && onSaved)
        onSaved();
    if (!self)
        co_return;
    // Idle before it finishes: the sheet holds while the model is busy.
    self->failed_ = !saved;
    self->busy_ = false;
    if (saved)
        Q_EMIT self->finished();
    // A slot connected to finished() may have deleted the model, so the pointer is tested once
    // more.
    if (!self)
        co_return;
    Q_EMIT self->changed();
}
