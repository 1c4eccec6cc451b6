#pragma once

#include "api/records/Item.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>

#include <functional>
#include <optional>

class ItemRow;
class SpaceItemsModel;

// The rows of an island's list: its open items, then, when there are done
// items, the "Done" header and those items, in the list model's order. When
// every item is done, the open section is one row saying it is empty; a list
// without items has no rows (its view says it is empty). An item row dragged
// within its own section moves the item there.
class SpaceItemsRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { open, openEmpty, doneHeader, done };
    enum Role { ItemIdRole = Qt::UserRole + 1, KindRole };

    SpaceItemsRows(SpaceItemsModel& model, std::function<QDateTime()> now, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    // One row at a time, within its section; `destinationChild` counts rows
    // before the move, as the list view gives it.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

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
    // Rows of the open section: its items, or the one empty row.
    int openRows() const;

    SpaceItemsModel& model_;
    std::function<QDateTime()> now_;
    QList<Item> open_;
    QList<Item> done_;
};
