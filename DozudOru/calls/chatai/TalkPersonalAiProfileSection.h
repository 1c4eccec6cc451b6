#pragma once

#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "api/schema/Schemas/PersonalTalkAiState.h"
#include "design-system/ui/Screen.h"

class TalkPersonalAiControl;

// The personal chat models on the AI settings screen: loads the user's
// personal chat AI state whenever it appears (and again for another user)
// and shows the control for it; a failed load shows nothing. A signed-in
// user is fixed for the life of the application state that hosts it.
class TalkPersonalAiProfileSection : public Screen {
    Q_OBJECT
public:
    explicit TalkPersonalAiProfileSection(TalkAiSession session, QWidget* parent = nullptr);

    const std::optional<Components::Schemas::PersonalTalkAiState>& state() const { return state_; }
    TalkPersonalAiControl& control() const { return *control_; }
    QCoro::Task<> load();

private:
    void setState(std::optional<Components::Schemas::PersonalTalkAiState> state);

    TalkAiSession session_;
    std::optional<Components::Schemas::PersonalTalkAiState> state_;
    TalkPersonalAiControl* control_;
};
