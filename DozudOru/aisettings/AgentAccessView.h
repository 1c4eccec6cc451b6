#pragma once

#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "design-system/ui/Screen.h"

class AgentAccessModel;
class QLabel;
class QPushButton;
class QWidget;

// Whether outside agents may work with the account, in one of five status
// lines, and the service's page for connecting and managing them. Loads
// when shown, when the application becomes active again (back from the
// browser) and on "Check again".
class AgentAccessView : public Screen {
    Q_OBJECT
public:
    explicit AgentAccessView(AiSettingsEnvironment environment, QWidget* parent = nullptr);

    AgentAccessModel& model() const { return *model_; }

private:
    void refresh();

    AgentAccessModel* model_;
    QLabel* status_;
    QPushButton* manage_;
    QPushButton* refresh_;
    QWidget* spinner_;
};
