/*
 * Presents the ordered items of an ItemsModel as flat list rows. A change of items or sort resets
 * the list through rebuild(), while pending marks and space names only announce changed data. Row
 * texts are not kept: each read builds them from the item, its pending mark, its space name and
 * the clock function passed in. The rows are pointers, kept valid by a shared copy of the model's
 * list that is replaced together with them.
 */
#include "DozudOru/items/ItemsListModel.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/main/Haptics.h"

#include <QtCore/QSet>

#include <utility>

ItemsListModel::ItemsListModel(ItemsModel& items, std::function<QDateTime()> now, QObject* parent)
    : QAbstractListModel(parent), items_(items), now_(std::move(now))
{
    connect(&items_, &ItemsModel::storedChanged, this, &ItemsListModel::rebuild);
    connect(&items_, &ItemsModel::selectedSortChanged, this, &ItemsListModel::rebuild);
    // A pending mark changes neither the number nor the order of rows, so no reset is needed. An
    // empty list is skipped because it has no first or last index to name.
    connect(&items_, &ItemsModel::pendingChanged, this, [this] {
        if (!rows_.empty())
            Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
    });
    // The copy shares its buffer with the model's list, and the pointers in rows_ reach into that
    // buffer. Both must therefore come from the same state of the model.
    storage_ = items_.stored();
    rows_ = items_.order();
}

int ItemsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

ItemRow ItemsListModel::row(int row) const
{
    const Item& item = *rows_.at(std::size_t(row));
    const auto name = spaceNames_.constFind(item.spaceId);
    return ItemRow::of(item, items_.pending().contains(item.id),
                       name == spaceNames_.cend() ? std::nullopt : std::optional<QString>(*name), now_());
}

QVariant ItemsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size())
        return {};
    const Item& item = *rows_.at(std::size_t(index.row()));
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
        // A fact without text of its own is represented by its accessible name, so it does not
        // leave a gap between separators.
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
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->id == itemId)
            return int(i);
    }
    return -1;
}

void ItemsListModel::setSpaceNames(const QHash<QString, QString>& names)
{
    if (spaceNames_ == names)
        return;
    spaceNames_ = names;
    if (!rows_.empty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
}

void ItemsListModel::moveRow(int from, int to)
{
    // The rows are not touched here. The model writes the order keys, and the new order comes back
    // through its signals and rebuild().
    items_.move(ItemOrder::copies(rows_), {from}, to);
}

void ItemsListModel::rebuild()
{
    // The rows before, alive until the feedback below has compared them.
    const QList<Item> previous = std::exchange(storage_, items_.stored());
    // Views may still read the old rows while the reset is announced. Those pointers hold because
    // `previous` keeps the old buffer alive, although storage_ already has the new one.
    beginResetModel();
    const ItemOrder::Order previousRows = std::exchange(rows_, items_.order());
    endResetModel();
    if (!AppPreferences::storedBehaviorEnabled(QStringLiteral("completionFeedback")))
        return;
    // Only the rows done now can have become done: look those up before.
    QSet<QString> doneNow;
    for (const Item* item : rows_) {
        if (item->isDone())
            doneNow.insert(item->id);
    }
    if (doneNow.isEmpty())
        return;
    // Only items shown before and open then get in, so an item that arrives already done gives no
    // feedback. With A open and B done before, and A, B and C done now, only A signals.
    QSet<QString> wasOpen;
    for (const Item* item : previousRows) {
        if (!item->isDone() && doneNow.contains(item->id))
            wasOpen.insert(item->id);
    }
    for (const Item* item : rows_) {
        if (item->isDone() && wasOpen.contains(item->id)) {
            Haptics::success();
            Q_EMIT completionFeedback(item->id);
        }
    }
}
