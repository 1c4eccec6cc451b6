#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <functional>
#include <optional>

#include "api/records/Item.h"

class ItemRow;
class SmartListModel;

// The rows of the smart list screen: the open items, then, when there are
// done items of the list, the "Completed" header and those items. Each row
// is identified by its item's id, so the view keeps its place as rows move.
// The rows hold the lists they show until the next delivery is taken in,
// so that a view can still draw the old rows before a change.
class SmartListRows : public QAbstractListModel {
    Q_OBJECT
public:
    // MotionKeyRole tells rows apart across a change: an item's row in the
    // open part and in "Completed" are two rows, and the header is one.
    enum Role { ItemIdRole = Qt::UserRole + 1, HeaderRole, MotionKeyRole };

    SmartListRows(SmartListModel& model, std::function<QDateTime()> now, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The item of a row; none for the header.
    const Item* item(int row) const;
    std::optional<ItemRow> itemRow(const QModelIndex& index) const;
    // -1 when absent.
    int rowOf(const QString& itemId) const;
    int headerRow() const;

Q_SIGNALS:
    // The sequence of ids of the open items, or that of the done ones,
    // changed: rows come, go or move. Around the change of the rows.
    void rowsMoving();
    void rowsMoved();

private:
    void rebuild();

    SmartListModel& model_;
    QList<Item> items_;
    QList<Item> completed_;
    std::function<QDateTime()> now_;
};
