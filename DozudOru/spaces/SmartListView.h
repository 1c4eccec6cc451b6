#pragma once

#include "ZazorKit/tasks/SmartList.h"
#include "design-system/ui/Screen.h"

class AppData;
class QLabel;
class QListView;
class ListEmptyState;
class ListRowMotion;
class SmartListModel;
class SmartListRows;

// The screen of one smart list: its open items, then a "Completed" section
// of its done items, each a standard item row whose check completes or
// reopens the item and which opens the item's card; "Nothing here yet" when
// both are empty. Follows the local store while it is on screen; as the
// store changes the lists, rows move, come and go on a spring.
class SmartListView : public Screen {
    Q_OBJECT
public:
    SmartListView(SmartList list, AppData& data, QWidget* parent = nullptr);

    SmartListModel& model() const { return *model_; }
    QListView* list() const { return list_; }
    ListRowMotion& motion() const { return *motion_; }

protected:
    void appear() override;
    void disappear() override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void open(const QModelIndex& index);

    AppData& data_;
    SmartListModel* model_;
    SmartListRows* rows_;
    QLabel* title_;
    QListView* list_;
    ListEmptyState* empty_;
    ListRowMotion* motion_;
};
