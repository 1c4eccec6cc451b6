#pragma once

#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

// The base of views. It tells when the view comes on screen and leaves it
// (appear, disappear; a window merely being minimised does not count), and
// runs its coroutines through KeyedTasks:
//
// - appearance tasks (addAppearanceTask) start on every appearance and are
//   dropped on disappearance; with an id (setTaskId) one also starts over
//   when its id changes while the view is on screen;
// - tasks started by actions (tasks().start) outlive a disappearance but
//   not the view.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);

    bool isAppeared() const { return appeared_; }

    KeyedTasks& tasks() { return *tasks_; }

    void addAppearanceTask(const QString& key, KeyedTasks::Body body);
    void setTaskId(const QString& key, const QVariant& id);

Q_SIGNALS:
    void appeared();
    void disappeared();

protected:
    // Called before the appearance tasks start, and after they are dropped.
    virtual void appear() {}
    virtual void disappear() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct AppearanceTask {
        KeyedTasks::Body body;
        QVariant id;
    };

    KeyedTasks* tasks_;
    QHash<QString, AppearanceTask> appearanceTasks_;
    QStringList appearanceOrder_;
    bool appeared_ = false;
};
