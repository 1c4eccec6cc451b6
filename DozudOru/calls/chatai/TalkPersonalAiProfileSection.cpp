/*
 * Loads the user's personal AI state and hands its settings and choices to the control. load()
 * runs as an appearance task and again as the reload callback after a save; both ways end in
 * setState().
 */
#include "DozudOru/calls/chatai/TalkPersonalAiProfileSection.h"

#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

TalkPersonalAiProfileSection::TalkPersonalAiProfileSection(TalkAiSession session, QWidget* parent)
    : Screen(parent), session_(std::move(session))
{
    setObjectName(QStringLiteral("talk.ai.personalSection"));
    // The callback is copied into models and running saves that can outlive this section, so it
    // holds a guarded pointer, not this.
    const QPointer<TalkPersonalAiProfileSection> self(this);
    control_ = new TalkPersonalAiControl(session_, [self]() -> QCoro::Task<> {
        if (self)
            co_await self->load();
    }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control_);
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return load(); });
}

QCoro::Task<> TalkPersonalAiProfileSection::load()
{
    const QPointer<TalkPersonalAiProfileSection> self(this);
    const ZazorClient client = session_.client();
    std::optional<Components::Schemas::PersonalTalkAiState> loaded;
    try {
        loaded = co_await client.personalTalkAi();
    } catch (const std::exception&) {
    }
    // The section may be gone after the wait. A failed request leaves `loaded` empty, which hides
    // the control.
    if (self)
        setState(std::move(loaded));
}

void TalkPersonalAiProfileSection::setState(std::optional<Components::Schemas::PersonalTalkAiState> state)
{
    state_ = std::move(state);
    control_->setState(state_ ? state_->personalSettings : std::nullopt,
                       state_ ? state_->modelChoices.value_or(QList<Components::Schemas::TalkAiModelChoice>())
                              : QList<Components::Schemas::TalkAiModelChoice>());
}
