#pragma once

#include "ZazorKit/tasks/SmartList.h"
#include "api/records/Item.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class AppData;

// The items of one smart list across all spaces, read from the local store
// and kept current by its observation: the list's open items and, apart,
// the done items that belong to it. Works the same off line and for a
// guest, since it reads only the store.
class SmartListModel : public QObject {
    Q_OBJECT
public:
    // `me`: the signed-in user, for "Assigned to me".
    SmartListModel(SmartList list, AppData& data, std::optional<QString> me, QObject* parent = nullptr);

    SmartList list() const { return list_; }
    const QList<Item>& items() const { return items_; }
    const QList<Item>& completed() const { return completed_; }
    bool isEmpty() const { return items_.isEmpty() && completed_.isEmpty(); }

    // Observes the store until stop(); a new start begins with a fresh
    // first delivery.
    void start();
    void stop();
    // Completes an open item, reopens a done one.
    void toggleDone(const Item& item);

Q_SIGNALS:
    // Both parts were replaced together.
    void changed();

private:
    QCoro::Task<> observe(TaskGuard guard);
    void apply(const QList<Item>& stored);

    SmartList list_;
    QPointer<AppData> data_;
    std::optional<QString> me_;
    KeyedTasks* tasks_;
    QList<Item> items_;
    QList<Item> completed_;
};
