#pragma once

#include "ZazorKit/routes/Route.h"
#include "design-system/ui/Screen.h"

class AppData;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The items of an island or a smart list, ticked off in place, with a field
// for new tasks on an island: what island and smart-list routes show until
// the items screens of their own are built.
class PendingItemList : public Screen {
    Q_OBJECT
public:
    PendingItemList(const Route& route, AppData& data, QWidget* parent = nullptr);

    const Route& route() const { return route_; }

private:
    void reload();
    void add();
    void toggled(QListWidgetItem* row);
    QString title() const;

    Route route_;
    AppData& data_;
    QLabel* title_ = nullptr;
    QLineEdit* field_ = nullptr;
    QListWidget* list_ = nullptr;
    bool filling_ = false;
};
