#pragma once

#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "api/schema/Schemas/TalkAiState.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class SheetHost;
class TalkPersonalAiControl;

// "Vovuvado in chat" in a chat's information: whether its AI is on, who
// pays, today's uses, "Ask Vovuvado", the personal models and, when the
// state carries the chat's settings, "AI source and limits". The parent
// owns and loads the state; the section reloads it after a question was
// sent, the settings or the personal models were saved, and reports the
// new state (absent after a failed reload, which hides the section).
class TalkAiSection : public QWidget {
    Q_OBJECT
public:
    TalkAiSection(TalkAiSession session, QString threadId, QWidget* parent = nullptr);

    const std::optional<Components::Schemas::TalkAiState>& state() const { return state_; }
    void setState(const std::optional<Components::Schemas::TalkAiState>& state);
    bool shows() const;

    bool isAsking() const { return asking_; }
    bool isEditing() const { return editing_; }
    void setAsking(bool asking);
    void setEditing(bool editing);
    QCoro::Task<> load();

Q_SIGNALS:
    // The section reloaded the state.
    void stateChanged(const std::optional<Components::Schemas::TalkAiState>& state);

private:
    void refresh();

    TalkAiSession session_;
    QString threadId_;
    std::optional<Components::Schemas::TalkAiState> state_;
    bool asking_ = false;
    bool editing_ = false;
    QLabel* title_;
    QLabel* source_;
    QLabel* remaining_;
    QPushButton* ask_;
    QLabel* unavailable_;
    QLabel* disabled_;
    TalkPersonalAiControl* personal_;
    QPushButton* settings_;
    SheetHost* askSheet_;
    SheetHost* settingsSheet_;
};
