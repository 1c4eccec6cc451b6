/*
 * Turns show and hide events into paired appearances and disappearances, with appeared_ as the
 * guard against repeats, and starts or cancels the appearance tasks to match. The list beside the
 * hash keeps the order in which tasks were added, which is the order they start in.
 */
#include "design-system/ui/Screen.h"

#include <QtGui/QHideEvent>
#include <QtGui/QShowEvent>

Screen::Screen(QWidget* parent) : QWidget(parent), tasks_(new KeyedTasks(this))
{
}

void Screen::addAppearanceTask(const QString& key, KeyedTasks::Body body)
{
    if (!appearanceTasks_.contains(key))
        appearanceOrder_.append(key);
    // Adding a known key again replaces its body and clears its id, but keeps its place in the
    // order.
    appearanceTasks_[key] = AppearanceTask{body, {}};
    if (appeared_)
        tasks_->start(key, std::move(body));
}

void Screen::setTaskId(const QString& key, const QVariant& id)
{
    auto it = appearanceTasks_.find(key);
    // An id for a key not yet added is dropped.
    if (it == appearanceTasks_.end() || it->id == id)
        return;
    it->id = id;
    if (appeared_)
        tasks_->start(key, it->body);
}

void Screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || appeared_)
        return;
    appeared_ = true;
    appear();
    Q_EMIT appeared();
    const QStringList keys = appearanceOrder_; // a task may add another
    for (const QString& key : keys)
        tasks_->start(key, appearanceTasks_.value(key).body);
}

void Screen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !appeared_)
        return;
    appeared_ = false;
    for (const QString& key : std::as_const(appearanceOrder_))
        tasks_->cancel(key);
    disappear();
    Q_EMIT disappeared();
}
