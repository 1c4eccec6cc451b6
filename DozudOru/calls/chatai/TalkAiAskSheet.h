#pragma once

#include "DozudOru/calls/chatai/TalkAiAskModel.h"
#include "DozudOru/calls/chatai/TalkAiSheetFrame.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The sheet that sends one request to a chat's AI (TalkAiAskModel): the
// question field for a written question, the context it is about, where
// the data goes and who pays, today's uses, the failure with "Start a new
// request", and Send. It closes once the service accepted the request.
class TalkAiAskSheet : public TalkAiSheetFrame {
    Q_OBJECT
public:
    TalkAiAskSheet(TalkAiSession session, QString threadId, TalkAiPrompt prompt, TalkAiAskModel::OnSent onSent,
                   QWidget* parent = nullptr);

    TalkAiAskModel& model() const { return *model_; }

protected:
    bool holdsOpen() const override { return model_->busy(); }

private:
    void refresh();

    TalkAiAskModel* model_;
    QWidget* question_ = nullptr;
    QPlainTextEdit* field_ = nullptr;
    QLabel* excerpt_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* payer_ = nullptr;
    QLabel* remaining_ = nullptr;
    QLabel* unavailable_ = nullptr;
    QWidget* failure_ = nullptr;
    QPushButton* newRequest_ = nullptr;
    QPushButton* send_ = nullptr;
};
