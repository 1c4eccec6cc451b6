/*
 * Shows a chat's AI state as a column of rows and opens the two sheets that act on it. A state
 * arrives through setState(), either from the parent or from load(), which fetches it; refresh()
 * then writes it into the rows and decides which of them are visible. The ask sheet, the settings
 * sheet and the personal control each get a callback that runs load() again, so a change shows up
 * by way of the service and is not patched in locally. After a reload stateChanged passes the
 * result on.
 */
#include "DozudOru/calls/chatai/TalkAiSection.h"

#include "DozudOru/calls/chatai/TalkAiAskSheet.h"
#include "DozudOru/calls/chatai/TalkAiLabel.h"
#include "DozudOru/calls/chatai/TalkAiSettingsSheet.h"
#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <initializer_list>

using Components::Schemas::TalkAiModelChoice;
using Components::Schemas::TalkAiState;

TalkAiSection::TalkAiSection(TalkAiSession session, QString threadId, QWidget* parent)
    : QWidget(parent), session_(std::move(session)), threadId_(std::move(threadId)), askSheet_(new SheetHost(this)),
      settingsSheet_(new SheetHost(this))
{
    setObjectName(QStringLiteral("talk.ai.section"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    title_ = TalkAiLabel::make(QString(), TypeScale::Style::footnote, Theme::textMuted(), this);
    title_->setText(L10n::Talk::Ai::title());
    title_->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    source_ = TalkAiLabel::make(QStringLiteral("talk.ai.section.source"), TypeScale::Style::subheadline, Theme::text(), this);
    remaining_ = TalkAiLabel::make(QStringLiteral("talk.ai.section.remaining"), TypeScale::Style::footnote,
                                   Theme::textMuted(), this);
    ask_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Talk::Ai::ask(), this);
    ask_->setObjectName(QStringLiteral("talk.ai.section.ask"));
    unavailable_ = TalkAiLabel::make(QStringLiteral("talk.ai.section.unavailable"), TypeScale::Style::footnote,
                                     Theme::textMuted(), this);
    unavailable_->setText(L10n::Talk::Ai::unavailable());
    disabled_ = TalkAiLabel::make(QStringLiteral("talk.ai.section.disabled"), TypeScale::Style::footnote,
                                  Theme::textMuted(), this);
    disabled_->setText(L10n::Talk::Ai::disabled());
    // A QPointer becomes null when the section is destroyed, so a callback that fires later finds
    // nothing to reload.
    const QPointer<TalkAiSection> self(this);
    personal_ = new TalkPersonalAiControl(session_, [self]() -> QCoro::Task<> {
        if (self)
            co_await self->load();
    }, this);
    settings_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Talk::Ai::settings(), this);
    settings_->setObjectName(QStringLiteral("talk.ai.section.settings"));
    for (QWidget* row : std::initializer_list<QWidget*>{title_, source_, remaining_})
        layout->addWidget(row);
    layout->addWidget(ask_, 0, Qt::AlignLeft);
    layout->addWidget(unavailable_);
    layout->addWidget(disabled_);
    layout->addWidget(personal_);
    layout->addWidget(settings_, 0, Qt::AlignLeft);

    connect(ask_, &QPushButton::clicked, this, [this] { setAsking(true); });
    connect(settings_, &QPushButton::clicked, this, [this] { setEditing(true); });
    // Both flags are cleared directly, because going through setAsking or setEditing would call
    // present again.
    askSheet_->setWriteBack([this] { asking_ = false; });
    settingsSheet_->setWriteBack([this] { editing_ = false; });
    // There is no state yet, so this hides the section until one is set.
    refresh();
}

// A chat whose AI is off still shows the section when its state carries settings; off and without
// settings gives false, and so does having no state.
bool TalkAiSection::shows() const
{
    return state_ && (state_->enabled || state_->settings);
}

void TalkAiSection::setState(const std::optional<TalkAiState>& state)
{
    // An equal state is dropped, so a parent that passes back what stateChanged gave it causes no
    // second refresh.
    if (state_ == state)
        return;
    state_ = state;
    refresh();
}

void TalkAiSection::setAsking(bool asking)
{
    asking_ = asking;
    const QPointer<TalkAiSection> self(this);
    askSheet_->present(asking ? QStringLiteral("ask") : QString(), [this, self]() -> QWidget* {
        // The answer's proposal is not used here: the section only reloads.
        return new TalkAiAskSheet(session_, threadId_, TalkAiPrompt(), [self](const std::optional<AssistantResult>&) {
            // The task is not awaited: QCoro runs it at once up to its first suspension and lets
            // it go on after the returned object is gone.
            if (self)
                self->load();
        });
    });
}

void TalkAiSection::setEditing(bool editing)
{
    // The factory below dereferences the state and its settings, so opening is refused without
    // them; closing passes this check in every case.
    if (editing && (!state_ || !state_->settings))
        return;
    editing_ = editing;
    const QPointer<TalkAiSection> self(this);
    settingsSheet_->present(editing ? QStringLiteral("settings") : QString(), [this, self]() -> QWidget* {
        return new TalkAiSettingsSheet(session_, threadId_, state_->modelChoices.value_or(QList<TalkAiModelChoice>()),
                                       *state_->settings, [self] {
                                           if (self)
                                               self->load();
                                       });
    });
}

QCoro::Task<> TalkAiSection::load()
{
    const QPointer<TalkAiSection> self(this);
    const ZazorClient client = session_.client();
    std::optional<TalkAiState> loaded;
    try {
        loaded = co_await client.talkAi(threadId_);
    } catch (const std::exception&) {
    }
    // The section may have been destroyed while the request was pending, and no member may be
    // touched after that.
    if (!self)
        co_return;
    // After an exception loaded is still empty, so the old state is dropped and not kept on
    // screen.
    setState(loaded);
    Q_EMIT stateChanged(state_);
}

void TalkAiSection::refresh()
{
    setVisible(shows());
    if (!state_)
        return;
    const TalkAiState& state = *state_;
    source_->setVisible(state.enabled);
    source_->setText(L10n::string(QStringLiteral("talk.ai.sources.") + Components::Schemas::toRaw(state.source)));
    remaining_->setVisible(state.enabled);
    remaining_->setText(L10n::Talk::Ai::remaining({state.remainingUser, state.remainingChat}));
    ask_->setVisible(state.enabled);
    // An AI that is on but not ready keeps its button in view, disabled, with the unavailable line
    // beneath it.
    ask_->setEnabled(state.ready);
    unavailable_->setVisible(state.enabled && !state.ready);
    disabled_->setVisible(!state.enabled);
    personal_->setState(state.personalSettings, state.modelChoices.value_or(QList<TalkAiModelChoice>()));
    settings_->setVisible(state.settings.has_value());
}
