#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>

#include <functional>
#include <optional>

class ItemRow;
class SmartListModel;
struct Item;

// The rows of the smart list screen: the open items, then, when there are
// done items of the list, the "Completed" header and those items. Each row
// is identified by its item's id, so the view keeps its place as rows move.
class SmartListRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ItemIdRole = Qt::UserRole + 1, HeaderRole };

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

private:
    void rebuild();

    SmartListModel& model_;
    std::function<QDateTime()> now_;
};
