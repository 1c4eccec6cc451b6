#pragma once

#include "ZazorKit/routes/Route.h"
#include "design-system/ui/Screen.h"

class AppData;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The screen of one route. An island or a smart list shows its items, ticks
// them off and takes new tasks (an island only); other routes show their
// title until their own screens are built.
class RouteDestination : public Screen {
    Q_OBJECT
public:
    RouteDestination(const Route& route, AppData& data, QWidget* parent = nullptr);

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
