#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

class AppData;
class EnergyHistoryModel;
class EnergyModel;
class ListEmptyState;
class QLabel;
class QListView;
class QPushButton;

// The sheet of the user's energy operations: the balance over a short
// explanation of how energy comes and goes, then the operations, 30 at a
// time, the next page asked for when the last row comes into view. It
// loads from the first page each time it is shown and whenever the
// application learns that the balance may have changed.
class EnergyHistoryView : public Screen {
    Q_OBJECT
public:
    // `energy` gives the balance of the header (none: no balance row);
    // `done` closes the sheet.
    EnergyHistoryView(AppData& data, EnergyModel* energy, std::function<void()> done, QWidget* parent = nullptr);

    // In its sheet frame.
    static QWidget* sheet(AppData& data, EnergyModel* energy, std::function<void()> done);

    EnergyHistoryModel& model() const { return *model_; }
    QListView* list() const { return list_; }

protected:
    void appear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void refreshBalance();
    void loadWhenLastRowShows();

    AppData& data_;
    QPointer<EnergyModel> energy_;
    EnergyHistoryModel* model_;
    QLabel* balance_;
    QListView* list_;
    ListEmptyState* empty_;
    QWidget* loading_;
    QPushButton* retry_;
};
