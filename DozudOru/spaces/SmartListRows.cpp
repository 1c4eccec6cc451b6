#include "DozudOru/spaces/SmartListRows.h"

#include "DozudOru/items/ItemRow.h"
#include "DozudOru/spaces/SmartListModel.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Smart.h"

SmartListRows::SmartListRows(SmartListModel& model, std::function<QDateTime()> now, QObject* parent)
    : QAbstractListModel(parent), model_(model), now_(std::move(now))
{
    connect(&model_, &SmartListModel::changed, this, &SmartListRows::rebuild);
}

void SmartListRows::rebuild()
{
    beginResetModel();
    endResetModel();
}

int SmartListRows::headerRow() const
{
    return model_.completed().isEmpty() ? -1 : int(model_.items().size());
}

int SmartListRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const int done = int(model_.completed().size());
    return int(model_.items().size()) + (done > 0 ? done + 1 : 0);
}

const Item* SmartListRows::item(int row) const
{
    const int open = int(model_.items().size());
    if (row < 0)
        return nullptr;
    if (row < open)
        return &model_.items()[row];
    const int done = row - open - 1;
    if (done >= 0 && done < model_.completed().size())
        return &model_.completed()[done];
    return nullptr;
}

std::optional<ItemRow> SmartListRows::itemRow(const QModelIndex& index) const
{
    const Item* shown = item(index.row());
    if (!shown)
        return std::nullopt;
    return ItemRow::of(*shown, false, std::nullopt, now_());
}

int SmartListRows::rowOf(const QString& itemId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (const Item* shown = item(row); shown && shown->id == itemId)
            return row;
    }
    return -1;
}

QVariant SmartListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Item* shown = item(index.row());
    if (!shown) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return L10n::Smart::done();
        case HeaderRole: return true;
        case Qt::FontRole: return TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold);
        case Qt::ForegroundRole: return Theme::textMuted().current();
        default: return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole: return shown->title;
    case Qt::AccessibleTextRole: return ItemRow::of(*shown, false, std::nullopt, now_()).accessibleText();
    case ItemIdRole: return shown->id;
    case HeaderRole: return false;
    default: return {};
    }
}

Qt::ItemFlags SmartListRows::flags(const QModelIndex& index) const
{
    if (!item(index.row()))
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}
