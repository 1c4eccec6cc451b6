#pragma once

#include "DozudOru/calls/chatai/TalkAiSheetFrame.h"
#include "DozudOru/calls/chatai/TalkPersonalAiModel.h"

class QComboBox;
class QLabel;
class QPushButton;

// The sheet "My models for chats" (TalkPersonalAiModel): a notice, the
// text-model and audio-model pickers, the failure and Save. While it saves
// nothing in it can be changed and it cannot be closed.
class TalkPersonalAiSheet : public TalkAiSheetFrame {
    Q_OBJECT
public:
    TalkPersonalAiSheet(TalkAiSession session, Components::Schemas::PersonalTalkAiSettings initial,
                        QList<Components::Schemas::TalkAiModelChoice> choices, TalkPersonalAiModel::Reload reload,
                        QWidget* parent = nullptr);

    TalkPersonalAiModel& model() const { return *model_; }

protected:
    bool holdsOpen() const override { return model_->busy(); }

private:
    void refresh();

    TalkPersonalAiModel* model_;
    QComboBox* text_ = nullptr;
    QComboBox* voice_ = nullptr;
    QLabel* failed_ = nullptr;
    QPushButton* save_ = nullptr;
};
