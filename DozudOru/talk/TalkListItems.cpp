/*
 * Flattens the chat list model into one list of rows, rebuilt as a whole whenever the model
 * signals a change. Each row carries its own copy of the thread or person and the finished display
 * texts, so the view's queries only pick from it. Dragging a pinned row passes its thread id as
 * plain text, and a drop hands both ids to the model. The new order comes back through a later
 * rebuild, not through a change of rows here.
 */
#include "DozudOru/talk/TalkListItems.h"

#include "DozudOru/talk/TalkListModel.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QMimeData>

TalkListItems::TalkListItems(TalkListModel& model, QObject* parent) : QAbstractListModel(parent), model_(model)
{
    connect(&model, &TalkListModel::listChanged, this, &TalkListItems::rebuild);
    connect(&model, &TalkListModel::stateChanged, this, &TalkListItems::rebuild);
    rebuild();
}

void TalkListItems::rebuild()
{
    // One moment, locale and user serve the whole pass, so the times in different rows are
    // measured against the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale(L10n::locale());
    const QString me = model_.me();
    QList<Row> rows;
    const QString pinnedTitle = L10n::Talk::Sections::pinned();
    for (const TalkListSection& section : model_.sections()) {
        // The pinned section is known by its title alone, so the model has to title it with this
        // same localised text.
        const bool pinned = section.title == pinnedTitle;
        rows.append({Kind::header, section.title, pinned, std::nullopt, std::nullopt, {}, false});
        for (const auto& thread : section.threads) {
            rows.append({Kind::thread, thread.title, pinned, thread, std::nullopt,
                         TalkThreadFace::of(thread, me, now, locale), false});
        }
    }
    const auto contacts = model_.contactsWithoutChat();
    if (!contacts.isEmpty()) {
        rows.append({Kind::header, L10n::Talk::contacts(), false, std::nullopt, std::nullopt, {}, false});
        for (const auto& person : contacts)
            rows.append({Kind::contact, person.name, false, std::nullopt, person, {}, false});
        // The note belongs to the contacts group: it stands after the last contact and is left out
        // when no contact is listed.
        if (model_.contactFailed())
            rows.append({Kind::note, L10n::Talk::Info::failed(), false, std::nullopt, std::nullopt, {}, true});
    }
    if (model_.nextCursor())
        rows.append({Kind::earlier, L10n::Talk::loadEarlier(), false, std::nullopt, std::nullopt, {}, false});
    // The rows are swapped between the two reset calls, so the view drops its old indexes; a row
    // number kept from before may now mean another row.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// What a screen reader says of a thread row: every text the row shows, and
// "Pinned" for the pin mark, which shows no words.
QString TalkListItems::spoken(const TalkThreadFace& face)
{
    // A pinned thread "Team" at 10:42 with nothing unread and the preview "Hello" is read as
    // "Team, Pinned, 10:42, Hello".
    QStringList parts{face.title};
    if (face.pinned)
        parts << L10n::Talk::pinned();
    parts << face.time;
    if (!face.unread.isEmpty())
        parts << face.unread;
    if (!face.preview.isEmpty())
        parts << face.preview;
    return parts.join(QStringLiteral(", "));
}

int TalkListItems::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant TalkListItems::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.kind == Kind::thread ? row.face.title : row.text;
    case Qt::AccessibleTextRole:
        return row.kind == Kind::thread ? spoken(row.face) : row.text;
    case Qt::ToolTipRole:
        return row.kind == Kind::thread ? row.face.preview : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags TalkListItems::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Row& row = rows_[index.row()];
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Headers and notes stay enabled but cannot be selected.
    if (row.kind == Kind::thread || row.kind == Kind::contact || row.kind == Kind::earlier)
        flags |= Qt::ItemIsSelectable;
    // While one contact's chat is being opened, the contact rows are disabled, which matches the
    // model's refusal of a second request.
    if (row.kind == Kind::contact && model_.openingContact())
        flags &= ~Qt::ItemIsEnabled;
    if (row.kind == Kind::thread && row.pinnedSection)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

QStringList TalkListItems::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* TalkListItems::mimeData(const QModelIndexList& indexes) const
{
    // Only the first index is dragged, and only if it is a thread; otherwise no drag data is made.
    if (indexes.isEmpty() || !rows_[indexes.first().row()].thread)
        return nullptr;
    // The caller takes ownership of the returned object.
    auto* data = new QMimeData;
    data->setText(rows_[indexes.first().row()].thread->id);
    return data;
}

bool TalkListItems::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex& parent) const
{
    // A valid parent means the drop is on a row. A drop between rows comes with an invalid parent
    // and is refused, as is one on the pinned header, which has no thread.
    return data && data->hasText() && parent.isValid() && rows_[parent.row()].pinnedSection
        && rows_[parent.row()].thread;
}

bool TalkListItems::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                 const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent) || data->text().isEmpty())
        return false;
    // The rows change with the reload that follows the saved order; the
    // model removes no row itself, so the view leaves the dragged one alone.
    model_.movePin(data->text(), rows_[parent.row()].thread->id);
    return true;
}
