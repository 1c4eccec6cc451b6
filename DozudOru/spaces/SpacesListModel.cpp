/*
 * Flattens smart lists, islands and circles into one list of rows, rebuilt whole at construction
 * and whenever SpacesModel emits listChanged. The model's other methods read that snapshot, so
 * names and favourites stay as they were until the next rebuild. Row numbers may shift with a
 * rebuild; rowOf finds a row again by its kind and id.
 */
#include "DozudOru/spaces/SpacesListModel.h"

#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/SpacesRules.h"
#include "ZazorKit/tasks/SmartList.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "l10n/generated/Circle.h"
#include "l10n/generated/Smart.h"
#include "l10n/generated/Spaces.h"

// Only a reference to the spaces model is kept, so it must outlive any later rebuild.
SpacesListModel::SpacesListModel(SpacesModel& spaces, QObject* parent) : QAbstractListModel(parent), spaces_(spaces)
{
    connect(&spaces, &SpacesModel::listChanged, this, &SpacesListModel::rebuild);
    rebuild();
}

void SpacesListModel::rebuild()
{
    // Views drop their indexes on a reset, so rows_ may change freely until endResetModel.
    beginResetModel();
    rows_.clear();
    auto islands = [this](const QList<Space>& spaces) {
        for (const Space& space : spaces) {
            // The values follow the field order of Row. The symbol stays empty, as an island's
            // picture comes from its kind word and look.
            rows_.append({RowKind::island, SpaceDisplay::displayName(space), space.id, QString(), space.kind,
                          SpacesRules::isFavorite(space), SpacesRules::isPrivate(space), space.look});
        }
    };
    rows_.append({RowKind::header, L10n::Smart::title(), {}, {}, {}});
    for (const SmartList list : SmartList::allCases())
        rows_.append({RowKind::smartList, list.title(), list.rawValue(), list.systemImage(), {}});
    // With n smart lists the title above is row 0 and the lists are rows 1 to n, so the user's own
    // islands, if any, start at row n + 2 below their header.
    const QList<Space> personal = spaces_.personalSpaces();
    if (!personal.isEmpty()) {
        rows_.append({RowKind::header, L10n::Spaces::onlyMe(), {}, {}, {}});
        islands(personal);
    }
    for (const FamilyCircle& circle : spaces_.circles()) {
        const QList<Space> ofCircle = spaces_.circleSpaces(circle);
        // A circle without islands gets no header either, so rowOf returns -1 for it.
        if (ofCircle.isEmpty())
            continue;
        rows_.append({RowKind::circleHeader, circle.name, circle.id, QStringLiteral("chevron.right"), {}});
        islands(ofCircle);
    }
    const QList<Space> shared = spaces_.sharedSpaces();
    if (!shared.isEmpty()) {
        rows_.append({RowKind::header, L10n::Spaces::shared(), {}, {}, {}});
        islands(shared);
    }
    // Tests the full list of spaces rather than the sections above; the smart lists stay in place
    // before this line.
    if (spaces_.spaces().isEmpty())
        rows_.append({RowKind::empty, L10n::Spaces::empty(), {}, {}, {}});
    endResetModel();
}

int SpacesListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant SpacesListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.text;
    case Qt::AccessibleDescriptionRole:
        return row.kind == RowKind::circleHeader ? L10n::Circle::title() : QString();
    case KindRole:
        return int(row.kind);
    case SymbolRole:
        return row.symbol;
    case IdRole:
        return row.id;
    case FavoriteRole:
        return row.favorite;
    case PrivateRole:
        return row.isPrivate;
    case KindWordRole:
        return row.kindWord;
    case LookRole:
        // The variant holds the optional itself, so it is valid even for a row without a look, and
        // a reader must unwrap std::optional<Look>.
        return QVariant::fromValue(row.look);
    default:
        return {};
    }
}

Qt::ItemFlags SpacesListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const RowKind rowKind = rows_.at(index.row()).kind;
    // Circle headers are not in this test and can be selected, unlike plain section titles.
    if (rowKind == RowKind::header || rowKind == RowKind::empty)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int SpacesListModel::rowOf(RowKind rowKind, const QString& id) const
{
    for (int row = 0; row < rows_.size(); ++row) {
        // Plain headers and the empty line have no id, so only the other kinds can be told apart
        // this way; the first match wins.
        if (rows_.at(row).kind == rowKind && rows_.at(row).id == id)
            return row;
    }
    return -1;
}
