#pragma once

#include "DozudOru/items/ItemRow.h"
#include "ZazorKit/tasks/ItemOrder.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>

class ItemsModel;

// The rows of an ItemsModel for a list view: its items in display order,
// each with its pending mark and, when names are given, its space's name.
// Follows the model's changes; rows are worked out again at every read, so
// due texts and the overdue colour follow the clock.
//
// Plays the completion feedback when a shown item becomes done, whoever
// completed it (this list, another window or a sync), if the behaviour
// switch "completionFeedback" is on.
class ItemsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        PendingRole,
        FactsRole,  // the fact line's texts, joined by " · "
    };

    ItemsListModel(ItemsModel& items, std::function<QDateTime()> now, QObject* parent = nullptr);

    ItemsModel& items() const { return items_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Item& item(int row) const { return *rows_.at(std::size_t(row)); }
    ItemRow row(int row) const;
    // -1 when the item is not shown.
    int rowOf(const QString& itemId) const;

    // Space names by space id, shown in the fact line (the everywhere list).
    void setSpaceNames(const QHash<QString, QString>& names);
    // A hand move of the row `from` before the row `to` (counted before the move).
    void moveRow(int from, int to);

Q_SIGNALS:
    // A shown item became done and the switch allowed the feedback.
    void completionFeedback(const QString& itemId);

private:
    void rebuild();

    ItemsModel& items_;
    std::function<QDateTime()> now_;
    // The model's items as they were at the last rebuild, kept whole so
    // that the rows can point into them: a long list is ordered, not copied.
    QList<Item> storage_;
    ItemOrder::Order rows_;
    QHash<QString, QString> spaceNames_;
};
