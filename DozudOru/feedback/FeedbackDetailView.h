#pragma once

#include "api/schema/Schemas/Feedback.h"
#include "design-system/ui/Screen.h"

#include <optional>

class AppData;
class FeedbackDetailModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// One report: its status and date, its text and the energy it earned, its
// screenshots, the replies between the user and the team, and a field to
// reply. It loads the report each time it is shown; one passed in shows at
// once. Opened by a link with nothing in hand, a report that cannot be
// loaded says it is no longer here.
class FeedbackDetailView : public Screen {
    Q_OBJECT
public:
    using Feedback = Components::Schemas::Feedback;

    FeedbackDetailView(AppData& data, QString id, std::optional<Feedback> first = std::nullopt,
                       QWidget* parent = nullptr);

    FeedbackDetailModel& model() const { return *model_; }
    QPlainTextEdit* replyField() const { return replyField_; }
    QPushButton* replyButton() const { return replyButton_; }
    // The title: the report's kind once there is one.
    QString title() const;

Q_SIGNALS:
    void titleChanged(const QString& title);

protected:
    void appear() override;

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* buildHeader(const Feedback& report);
    QWidget* buildShots(const Feedback& report);
    QWidget* buildReplies(const Feedback& report);
    void refreshReply();

    FeedbackDetailModel* model_;
    QVBoxLayout* content_;
    QWidget* shown_ = nullptr;
    QWidget* replySection_;
    QPlainTextEdit* replyField_;
    QPushButton* replyButton_;
    QLabel* replyFailure_;
    bool rebuildQueued_ = false;
};
