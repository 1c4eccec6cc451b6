/*
 * Holds the two picked labels of the personal models and saves them as one settings object.
 * Setters change a label and emit changed(); save() turns both labels back into offered choices
 * and starts run(), which does the request and reports through finished() and changed(). busy_
 * guards the whole span: while it is set, edits and further saves are dropped.
 */
#include "DozudOru/calls/chatai/TalkPersonalAiModel.h"

#include "api/schema/Schemas/PersonalTalkAiChoice.h"

using Components::Schemas::PersonalTalkAiChoice;
using Components::Schemas::PersonalTalkAiSettings;
using Components::Schemas::TalkAiModelChoice;

namespace talk_personal_ai_model {

// Must build the same text as label(), because choice() finds an entry by comparing these strings.
// No choice gives the empty label.
QString labelOf(const std::optional<PersonalTalkAiChoice>& choice)
{
    if (!choice)
        return QString();
    return Components::Schemas::toRaw(choice->provider) + QStringLiteral(" / ") + choice->model;
}

}  // namespace talk_personal_ai_model

TalkPersonalAiModel::TalkPersonalAiModel(TalkAiSession session, PersonalTalkAiSettings initial,
                                         QList<TalkAiModelChoice> choices, Reload reload, QObject* parent)
    : QObject(parent), session_(std::move(session)), choices_(std::move(choices)), reload_(std::move(reload)),
      text_(talk_personal_ai_model::labelOf(initial.text)), voice_(talk_personal_ai_model::labelOf(initial.voice))
{
}

QString TalkPersonalAiModel::label(const TalkAiModelChoice& choice)
{
    return Components::Schemas::toRaw(choice.provider) + QStringLiteral(" / ") + choice.model;
}

QList<TalkAiModelPicker::Row> TalkPersonalAiModel::rows(bool speech) const
{
    QStringList options;
    for (const TalkAiModelChoice& entry : choices_) {
        if (entry.speech == speech)
            options.append(label(entry));
    }
    return TalkAiModelPicker::rows(options, speech ? voice_ : text_, true);
}

// Returns the first entry of the wanted slot whose label is equal. The empty label matches none,
// since each built label contains " / ", and so clears the slot.
std::optional<PersonalTalkAiChoice> TalkPersonalAiModel::choice(const QString& wanted, bool speech) const
{
    for (const TalkAiModelChoice& entry : choices_) {
        if (entry.speech != speech || label(entry) != wanted)
            continue;
        PersonalTalkAiChoice made;
        // The provider types of the two schemas differ, so the value crosses over as its raw
        // string.
        if (const auto provider = Components::Schemas::fromRaw<PersonalTalkAiChoice::ProviderPayload>(
                Components::Schemas::toRaw(entry.provider)))
            made.provider = *provider;
        made.model = entry.model;
        return made;
    }
    return std::nullopt;
}

void TalkPersonalAiModel::setText(const QString& label)
{
    if (text_ == label || busy_)
        return;
    text_ = label;
    Q_EMIT changed();
}

void TalkPersonalAiModel::setVoice(const QString& label)
{
    if (voice_ == label || busy_)
        return;
    voice_ = label;
    Q_EMIT changed();
}

PersonalTalkAiSettings TalkPersonalAiModel::settings() const
{
    PersonalTalkAiSettings made;
    made.text = choice(text_, false);
    made.voice = choice(voice_, true);
    return made;
}

void TalkPersonalAiModel::save()
{
    if (busy_)
        return;
    busy_ = true;
    failed_ = false;
    Q_EMIT changed();
    // run() is static and takes its arguments by value, so a started save can go on after this
    // model is destroyed with its sheet.
    run(QPointer<TalkPersonalAiModel>(this), session_.client(), session_, settings(), reload_);
}

QCoro::Task<> TalkPersonalAiModel::run(QPointer<TalkPersonalAiModel> self, ZazorClient client, TalkAiSession session,
                                       PersonalTalkAiSettings settings, Reload reload)
{
    bool saved = false;
    try {
        co_await client.updatePersonalTalkAi(settings);
        saved = true;
    } catch (const std::exception&) {
    }
    // The chats and the reload depend on what was stored, not on the sheet, so they come before
    // the check whether the model still exists.
    if (saved) {
        if (session.chatsChanged)
            session.chatsChanged();
        if (reload)
            co_await reload();
    }
    if (!self)
        co_return;
    // Idle before it finishes: the sheet holds while the model is busy.
    self->failed_ = !saved;
    self->busy_ = false;
    if (saved)
        Q_EMIT self->finished();
    // A slot on finished() may have deleted the model, so the pointer is tested again before the
    // last signal.
    if (!self)
        co_return;
    Q_EMIT self->changed();
}
