/*
 * Flattens the model's two lists into one column of rows: open items, a header, done items. It
 * works on its own copies of the lists, which rebuild() replaces whenever the model reports a
 * change. All row arithmetic rests on item(), where a null answer for a row within range means the
 * header.
 */
#include "DozudOru/spaces/SmartListRows.h"

#include "DozudOru/items/ItemRow.h"
#include "DozudOru/spaces/SmartListModel.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Smart.h"

#include <QtGui/QFontMetrics>

SmartListRows::SmartListRows(SmartListModel& model, std::function<QDateTime()> now, QObject* parent)
    : QAbstractListModel(parent), model_(model), items_(model.items()), completed_(model.completed()),
      now_(std::move(now))
{
    connect(&model_, &SmartListModel::changed, this, &SmartListRows::rebuild);
}

namespace smart_list_rows {

QStringList ids(const QList<Item>& items)
{
    QStringList out;
    out.reserve(items.size());
    for (const Item& item : items)
        out.append(item.id);
    return out;
}

} // namespace smart_list_rows

// A change that keeps both sequences of ids (an edited title, a new due
// date in the same order) redraws the rows in place; any other moves them.
void SmartListRows::rebuild()
{
    using smart_list_rows::ids;
    // Compares the copies still shown with the new lists, so it has to run before the copies are
    // replaced. Order counts: ids a, b against b, a is a move.
    const bool moves = ids(items_) != ids(model_.items()) || ids(completed_) != ids(model_.completed());
    if (moves)
        Q_EMIT rowsMoving();
    // rowsMoving() has gone out by now, while the old rows could still be read; from here until
    // endResetModel() they must not be.
    beginResetModel();
    items_ = model_.items();
    completed_ = model_.completed();
    endResetModel();
    if (moves)
        Q_EMIT rowsMoved();
}

int SmartListRows::headerRow() const
{
    // The header follows the last open item, so its row equals the number of open items: 0 when
    // there are none.
    return completed_.isEmpty() ? -1 : int(items_.size());
}

int SmartListRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const int done = int(completed_.size());
    // The extra one is the header. Three open and two done items give 3 + 2 + 1 = 6 rows; without
    // done items it is 3.
    return int(items_.size()) + (done > 0 ? done + 1 : 0);
}

const Item* SmartListRows::item(int row) const
{
    const int open = int(items_.size());
    if (row < 0)
        return nullptr;
    if (row < open)
        return &items_[row];
    // Skips the open rows and the header. With three open items row 3 gives -1, the header, and
    // row 4 gives 0, the first done item.
    const int done = row - open - 1;
    if (done >= 0 && done < completed_.size())
        return &completed_[done];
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
    // The row was checked against rowCount() above, so having no item here can only mean the
    // header.
    if (!shown) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return L10n::Smart::done();
        case HeaderRole: return true;
        case MotionKeyRole: return QStringLiteral("header");
        case Qt::FontRole: return TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold);
        case Qt::ForegroundRole: return Theme::textMuted().current();
        // A section header stands apart from the open rows above it, its
        // text on the section's first row.
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignBottom);
        case Qt::SizeHintRole:
            // The height is the text's plus spacing; the width of 0 leaves only the height
            // meaningful.
            return QSize(0, QFontMetrics(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold)).height() +
                                int(Theme::Space::l) + int(Theme::Space::xs));
        default: return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole: return shown->title;
    case Qt::AccessibleTextRole: return ItemRow::of(*shown, false, std::nullopt, now_()).accessibleText();
    case ItemIdRole: return shown->id;
    case HeaderRole: return false;
    // The prefix changes when an item is completed: id 7 goes from "open/7" to "done/7", so it
    // counts as another row.
    case MotionKeyRole: return (index.row() < items_.size() ? QStringLiteral("open/") : QStringLiteral("done/")) + shown->id;
    default: return {};
    }
}

Qt::ItemFlags SmartListRows::flags(const QModelIndex& index) const
{
    // Leaving out the selectable flag keeps the header from being selected.
    if (!item(index.row()))
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}
