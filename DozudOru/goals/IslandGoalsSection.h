#pragma once

#include "api/records/FamilyCircle.h"

#include <QtWidgets/QWidget>

class AppData;
class GoalSheets;
class KeyedTasks;
class QVBoxLayout;

// The goals of an island on its screen: the open goals that live on it or
// have a step on it, a way to all goals and a new goal started on this
// island. Only its header when no goal concerns the island; nothing at all
// when goals are off (a guest's).
class IslandGoalsSection : public QWidget {
    Q_OBJECT
public:
    IslandGoalsSection(AppData& data, QString spaceId, QWidget* parent = nullptr);

    GoalSheets* sheets() const { return sheets_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void rebuild();
    void load();

    AppData& data_;
    QString spaceId_;
    GoalSheets* sheets_ = nullptr;
    KeyedTasks* tasks_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    QList<FamilyCircle> circles_;
    bool refreshPending_ = false;
};
