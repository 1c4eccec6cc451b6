#include "DozudOru/spaces/SpaceItemsRows.h"

#include "DozudOru/items/ItemRow.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/spaces/SpaceItemsModel.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/SpaceItems.h"

SpaceItemsRows::SpaceItemsRows(SpaceItemsModel& model, std::function<QDateTime()> now, QObject* parent)
    : QAbstractListModel(parent), model_(model), now_(std::move(now))
{
    connect(&model_, &SpaceItemsModel::itemsChanged, this, &SpaceItemsRows::rebuild);
    rebuild();
}

void SpaceItemsRows::rebuild()
{
    beginResetModel();
    open_.clear();
    done_.clear();
    if (model_.items()) {
        for (const Item& item : model_.items()->ordered())
            (item.status == ItemStatus::done ? done_ : open_).append(item);
    }
    endResetModel();
}

int SpaceItemsRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(open_.size() + (done_.isEmpty() ? 0 : done_.size() + 1));
}

SpaceItemsRows::Kind SpaceItemsRows::kind(int row) const
{
    const int openRows = int(open_.size());
    if (row < openRows)
        return Kind::open;
    return row == openRows ? Kind::doneHeader : Kind::done;
}

const Item* SpaceItemsRows::item(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    switch (kind(row)) {
    case Kind::open: return &open_[row];
    case Kind::done: return &done_[row - int(open_.size()) - 1];
    case Kind::doneHeader: break;
    }
    return nullptr;
}

std::optional<ItemRow> SpaceItemsRows::itemRow(const QModelIndex& index) const
{
    const Item* shown = item(index.row());
    if (!shown || !model_.items())
        return std::nullopt;
    return ItemRow::of(*shown, model_.items()->pending().contains(shown->id), std::nullopt, now_());
}

int SpaceItemsRows::rowOf(const QString& itemId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (const Item* shown = item(row); shown && shown->id == itemId)
            return row;
    }
    return -1;
}

QVariant SpaceItemsRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Kind rowKind = kind(index.row());
    if (role == KindRole)
        return int(rowKind);
    if (const Item* shown = item(index.row())) {
        switch (role) {
        case Qt::DisplayRole: return shown->title;
        case Qt::AccessibleTextRole:
            return ItemRow::of(*shown, model_.items() && model_.items()->pending().contains(shown->id), std::nullopt,
                               now_())
                .accessibleText();
        case ItemIdRole: return shown->id;
        default: return {};
        }
    }
    // The "Done" header.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return L10n::SpaceItems::doneSection();
    case Qt::FontRole: return TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold);
    case Qt::ForegroundRole: return Theme::textMuted().current();
    case Qt::SizeHintRole: return QSize(0, ItemRow::minimumHeight);
    default: return {};
    }
}

Qt::ItemFlags SpaceItemsRows::flags(const QModelIndex& index) const
{
    if (!item(index.row()))
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}
