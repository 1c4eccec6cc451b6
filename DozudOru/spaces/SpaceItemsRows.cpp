/*
 * Flattens a space's items into list rows: the open section, then a header and the done section
 * when anything is done. rebuild() splits the list model's items into two lists on each
 * itemsChanged(), and kind() and item() turn row numbers into places in those lists for the other
 * methods. A drop does not reorder anything here: moveRows() queues a move on SpaceItemsModel, and
 * the new order comes back through its signal as a full reset.
 */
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
    // The reset replaces both lists, so a pointer from item() is good only until the next rebuild;
    // callers that keep an item must copy it.
    beginResetModel();
    open_.clear();
    done_.clear();
    if (model_.items()) {
        for (const Item& item : model_.items()->ordered())
            (item.status == ItemStatus::done ? done_ : open_).append(item);
    }
    endResetModel();
}

int SpaceItemsRows::openRows() const
{
    // No open and 2 done items give 1, the placeholder row; 3 open give 3; an entirely empty list
    // gives 0.
    return open_.isEmpty() && !done_.isEmpty() ? 1 : int(open_.size());
}

int SpaceItemsRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The extra row is the header: 2 open and 3 done make 2 + 3 + 1 = 6 rows, no open and 3 done
    // make 1 + 4 = 5.
    return openRows() + int(done_.isEmpty() ? 0 : done_.size() + 1);
}

SpaceItemsRows::Kind SpaceItemsRows::kind(int row) const
{
    // The row must be in range, as it is not checked here. With 2 open and 3 done, rows 0 and 1
    // are open, 2 is the header, 3 to 5 are done.
    const int open = openRows();
    if (row < open)
        return open_.isEmpty() ? Kind::openEmpty : Kind::open;
    return row == open ? Kind::doneHeader : Kind::done;
}

const Item* SpaceItemsRows::item(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    switch (kind(row)) {
    case Kind::open: return &open_[row];
    // Skips the open section and the header: with 2 open items, row 4 is done_[4 - 2 - 1], the
    // second done item.
    case Kind::done: return &done_[row - openRows() - 1];
    case Kind::openEmpty:
    case Kind::doneHeader: break;
    }
    return nullptr;
}

std::optional<ItemRow> SpaceItemsRows::itemRow(const QModelIndex& index) const
{
    const Item* shown = item(index.row());
    if (!shown || !model_.items())
        return std::nullopt;
    // The clock is read on each call, so a row is built against the present time and not that of
    // the last rebuild.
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
    // The "Done" header, or the open section's empty text.
    const bool header = rowKind == Kind::doneHeader;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return header ? L10n::SpaceItems::doneSection() : L10n::SpaceItems::empty();
    case Qt::FontRole:
        return header ? TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold) : TypeScale::font(TypeScale::Style::body);
    case Qt::ForegroundRole: return Theme::textMuted().current();
    case Qt::SizeHintRole: return QSize(0, ItemRow::minimumHeight);
    default: return {};
    }
}

Qt::ItemFlags SpaceItemsRows::flags(const QModelIndex& index) const
{
    // Rows are dropped between, never onto.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // The header and the placeholder stay enabled but can be neither selected nor dragged.
    if (!item(index.row()))
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

Qt::DropActions SpaceItemsRows::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool SpaceItemsRows::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || !item(sourceRow))
        return false;
    const bool done = kind(sourceRow) == Kind::done;
    // Rows become places within the section. With 2 open and 3 done, the done section starts at
    // row 3: row 5 dropped before row 3 is from 2 to 0, and a drop at row 6 is gap 3, the
    // section's end.
    const int first = done ? openRows() + 1 : 0;
    const int size = int(done ? done_.size() : open_.size());
    const int to = destinationChild - first;
    // Into the other section is no move of order.
    if (to < 0 || to > size)
        return false;
    // The rows are rebuilt from the new order once the view is done with the drop.
    QMetaObject::invokeMethod(
        this, [this, done, from = sourceRow - first, to] { model_.move(done, {from}, to); }, Qt::QueuedConnection);
    // Accepts the drop although nothing has moved yet.
    return true;
}
