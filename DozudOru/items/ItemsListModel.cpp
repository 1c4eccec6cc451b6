#include "DozudOru/items/ItemsListModel.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/main/Haptics.h"

#include <QtCore/QSet>

ItemsListModel::ItemsListModel(ItemsModel& items, std::function<QDateTime()> now, QObject* parent)
    : QAbstractListModel(parent), items_(items), now_(std::move(now))
{
    connect(&items_, &ItemsModel::storedChanged, this, &ItemsListModel::rebuild);
    connect(&items_, &ItemsModel::selectedSortChanged, this, &ItemsListModel::rebuild);
    connect(&items_, &ItemsModel::pendingChanged, this, [this] {
        if (!rows_.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
    });
    rows_ = items_.ordered();
}

int ItemsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

ItemRow ItemsListModel::row(int row) const
{
    const Item& item = rows_.at(row);
    const auto name = spaceNames_.constFind(item.spaceId);
    return ItemRow::of(item, items_.pending().contains(item.id),
                       name == spaceNames_.cend() ? std::nullopt : std::optional<QString>(*name), now_());
}

QVariant ItemsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Item& item = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return item.title;
    case Qt::AccessibleTextRole:
        return row(index.row()).accessibleText();
    case Qt::CheckStateRole:
        return item.isDone() ? Qt::Checked : Qt::Unchecked;
    case ItemIdRole:
        return item.id;
    case PendingRole:
        return items_.pending().contains(item.id);
    case FactsRole: {
        QStringList texts;
        const ItemRow shown = row(index.row());
        for (const ItemRow::Fact& fact : shown.facts())
            texts.append(fact.text.isEmpty() ? fact.accessibleName : fact.text);
        return texts.join(QStringLiteral(" · "));
    }
    default:
        return {};
    }
}

int ItemsListModel::rowOf(const QString& itemId) const
{
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).id == itemId)
            return i;
    }
    return -1;
}

void ItemsListModel::setSpaceNames(const QHash<QString, QString>& names)
{
    if (spaceNames_ == names)
        return;
    spaceNames_ = names;
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
}

void ItemsListModel::moveRow(int from, int to)
{
    items_.move(rows_, {from}, to);
}

void ItemsListModel::rebuild()
{
    QSet<QString> wasOpen;
    for (const Item& item : std::as_const(rows_)) {
        if (!item.isDone())
            wasOpen.insert(item.id);
    }
    beginResetModel();
    rows_ = items_.ordered();
    endResetModel();
    const bool feedback = AppPreferences::storedBehaviorEnabled(QStringLiteral("completionFeedback"));
    for (const Item& item : std::as_const(rows_)) {
        if (feedback && item.isDone() && wasOpen.contains(item.id)) {
            Haptics::success();
            Q_EMIT completionFeedback(item.id);
        }
    }
}
