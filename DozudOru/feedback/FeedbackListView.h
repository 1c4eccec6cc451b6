#pragma once

#include "api/schema/Schemas/Feedback.h"
#include "design-system/ui/Screen.h"

#include <functional>

class AppData;
class FeedbackListModel;
class ListEmptyState;
class QListView;
class QPushButton;
class QStandardItemModel;

// The user's reports, newest as the service orders them, each with its kind,
// status, text and date; "New report" above them. It loads each time it is
// shown; a failed load keeps the rows and offers "Try again" under them.
class FeedbackListView : public Screen {
    Q_OBJECT
public:
    using Feedback = Components::Schemas::Feedback;
    struct Actions {
        std::function<void(const Feedback&)> open;
        std::function<void()> compose;
    };

    FeedbackListView(AppData& data, Actions actions, QWidget* parent = nullptr);

    FeedbackListModel& model() const { return *model_; }
    QListView* list() const { return list_; }

protected:
    void appear() override;

private:
    void refresh();

    FeedbackListModel* model_;
    Actions actions_;
    QListView* list_;
    QStandardItemModel* rows_;
    ListEmptyState* empty_;
    QWidget* loading_;
    QPushButton* retry_;
};
