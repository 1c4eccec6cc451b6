#pragma once

#include "design-system/ui/Screen.h"

class MacAgentStore;
class ProgressSpinner;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The settings of the coding agents on this computer: which tool answers
// the assistant, how Claude is reached, each tool's default model, whether
// the chosen tool is installed and signed in (with Cursor's sign-in and a
// new check), and the two consents of the chosen tool. Everything it shows
// and edits lives in the account's MacAgentStore.
//
// Opening it checks every offered agent (and every agent allowed to
// answer); choosing another agent or coming back to the program checks the
// chosen one.
class MacAgentSettingsView : public Screen {
    Q_OBJECT
public:
    explicit MacAgentSettingsView(MacAgentStore& store, QWidget* parent = nullptr);

    MacAgentStore& store() const { return store_; }

private:
    QWidget* agentSection();
    QWidget* consentSection();
    void refresh();
    void refreshTexts();
    void checkChosen();

    MacAgentStore& store_;
    QComboBox* provider_ = nullptr;
    QWidget* connectionRow_ = nullptr;
    QComboBox* connection_ = nullptr;
    QLabel* agentTitle_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* teamHint_ = nullptr;
    QLabel* cursorHint_ = nullptr;
    QPushButton* login_ = nullptr;
    QComboBox* model_ = nullptr;
    QPushButton* refresh_ = nullptr;
    ProgressSpinner* spinner_ = nullptr;
    QLabel* problem_ = nullptr;
    QCheckBox* use_ = nullptr;
    QCheckBox* context_ = nullptr;
};
