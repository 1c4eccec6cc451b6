#pragma once

#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/Goal.h"
#include "design-system/ui/Screen.h"

class AppData;
class GoalSheets;
class QLabel;
class QPushButton;
class QScrollArea;
class ZazorSegmentedControl;

// The screen of all goals: open goals or the archive, one card per goal,
// with the empty, failed and loading states in place of the list (a guest
// sees that goals need an account), and a button for a new goal. The open
// goals are the shared model's; the archive is fetched while its segment is
// chosen and kept here.
class GoalsView : public Screen {
    Q_OBJECT
public:
    explicit GoalsView(AppData& data, QWidget* parent = nullptr);

    GoalSheets& sheets() const { return *sheets_; }
    bool showsArchive() const { return archive_; }
    void setArchive(bool archive);
    // Reloads the open goals, and the archive while it is shown.
    QCoro::Task<> load();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void rebuild();
    void retry();
    void updateTaskId();
    QWidget* cards(const QList<Components::Schemas::Goal>& goals);
    // The failed load with its retry, or a guest's screen, which has no goals.
    QWidget* failure(bool signedIn);
    QWidget* empty();

    AppData& data_;
    GoalSheets* sheets_;
    QLabel* title_;
    QPushButton* add_;
    ZazorSegmentedControl* segments_;
    QScrollArea* scroll_;
    bool archive_ = false;
    QList<Components::Schemas::Goal> archived_;
    bool archiveFailed_ = false;
    QList<FamilyCircle> circles_;
    bool refreshPending_ = false;
};
