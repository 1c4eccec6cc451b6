#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkReportReason.h"
#include "design-system/ui/Screen.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// The sheet that reports one chat message: a reason, whether to block the
// author too, and the Report button. The form stays live while a report is
// on its way: each press sends one more report with the choices of that
// moment. A failure says so above the Report button, which sends again with
// the same choices; the thanks appear once the service took any of the reports. Done closes the
// sheet at any time: a report on its way still reaches the service.
class TalkReportSheet : public Screen {
    Q_OBJECT
public:
    enum class State { editing, sending, failed, sent };

    TalkReportSheet(ZazorClient client, Components::Schemas::TalkMessage message, QWidget* parent = nullptr);

    State state() const { return state_; }
    Components::Schemas::TalkReportReason reason() const { return reason_; }
    bool block() const { return block_; }
    // The Report button's action: sends a report with the current choices.
    void send();

Q_SIGNALS:
    void stateChanged();

private:
    void setState(State state);
    void showState();

    ZazorClient client_;
    Components::Schemas::TalkMessage message_;
    Components::Schemas::TalkReportReason reason_ = Components::Schemas::TalkReportReason::spam;
    bool block_ = false;
    State state_ = State::editing;
    int sends_ = 0;
    QStackedWidget* pages_ = nullptr;
    QButtonGroup* reasons_ = nullptr;
    QCheckBox* blockBox_ = nullptr;
    QPushButton* report_ = nullptr;
    QLabel* failure_ = nullptr;
};
