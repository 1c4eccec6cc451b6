#pragma once

#include "DozudOru/sheets/ArchiveContainerModel.h"
#include "design-system/ui/Screen.h"

class QComboBox;
class QLabel;
class QPushButton;

// The sheet that archives an island or a circle (ArchiveContainerModel):
// what archiving keeps, the destination of open tasks when there are any,
// the failure with its retry, and the archive button. While the archive
// runs, Cancel, Escape and the window's close do nothing.
class ArchiveContainerSheet : public Screen {
    Q_OBJECT
public:
    ArchiveContainerSheet(AppData& data, ArchiveContainerModel::Target target, std::function<void()> onArchived,
                          QWidget* parent = nullptr);

    ArchiveContainerModel& model() const { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void close();

    ArchiveContainerModel* model_;
    QPushButton* cancel_;
    QWidget* loadingRow_;
    QWidget* moveSection_;
    QComboBox* destination_;
    QLabel* failure_;
    QPushButton* retry_;
    QPushButton* archive_;
    QWidget* busyRow_;
};
