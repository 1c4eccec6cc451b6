#pragma once

#include "api/records/Item.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>

#include <functional>
#include <optional>

class ItemRow;
class SpaceItemsModel;

// The rows of an island's list: its open items, then, when there are done
// items, the "Done" header and those items, in the list model's order. A list
// without items has no rows (its view says it is empty).
class SpaceItemsRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { open, doneHeader, done };
    enum Role { ItemIdRole = Qt::UserRole + 1, KindRole };

    SpaceItemsRows(SpaceItemsModel& model, std::function<QDateTime()> now, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Kind kind(int row) const;
    // The item of a row; none for the header.
    const Item* item(int row) const;
    std::optional<ItemRow> itemRow(const QModelIndex& index) const;
    // -1 when the item is not shown.
    int rowOf(const QString& itemId) const;
    const QList<Item>& openItems() const { return open_; }
    const QList<Item>& doneItems() const { return done_; }

private:
    void rebuild();

    SpaceItemsModel& model_;
    std::function<QDateTime()> now_;
    QList<Item> open_;
    QList<Item> done_;
};
