#pragma once

#include "DozudOru/calls/chatai/TalkAiSettingsModel.h"
#include "DozudOru/calls/chatai/TalkAiSheetFrame.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The sheet "AI source and limits" of one chat (TalkAiSettingsModel). The
// provider rows show only for a shared resource or a chat key, the folder,
// key and key removal only for a chat key. Cancel stays usable while a
// save runs; Escape and the window's close do not.
class TalkAiSettingsSheet : public TalkAiSheetFrame {
    Q_OBJECT
public:
    TalkAiSettingsSheet(TalkAiSession session, QString threadId, QList<Components::Schemas::TalkAiModelChoice> choices,
                        Components::Schemas::TalkAiSettings value, std::function<void()> onSaved,
                        QWidget* parent = nullptr);

    TalkAiSettingsModel& model() const { return *model_; }

protected:
    bool holdsOpen() const override { return model_->busy(); }

private:
    QWidget* build();
    void refresh();

    TalkAiSettingsModel* model_;
    QWidget* body_ = nullptr;
    QComboBox* source_ = nullptr;
    QFormLayout* rows_ = nullptr;
    QComboBox* provider_ = nullptr;
    QComboBox* textModel_ = nullptr;
    QComboBox* speechModel_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QLineEdit* key_ = nullptr;
    QCheckBox* clearKey_ = nullptr;
    QLineEdit* perUser_ = nullptr;
    QLineEdit* perChat_ = nullptr;
    QWidget* consentRow_ = nullptr;
    QCheckBox* consent_ = nullptr;
    QLabel* failed_ = nullptr;
    QPushButton* save_ = nullptr;
};
