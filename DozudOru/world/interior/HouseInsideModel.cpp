/*
 * Keeps the state of a visit inside a house and works out from it what the scene, the task list
 * and the captions show. Stored pieces go through the atlas to become placed pieces; these and the
 * open tasks go into InteriorItems, which groups the tasks by piece, room and door. The selection
 * then picks the list and texts to show. Nothing derived is cached, so the setters only store a
 * value and emit changed, and listeners read again. Without an atlas there are no placed pieces,
 * rooms or residents.
 */
#include "DozudOru/world/interior/HouseInsideModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/world/interior/InteriorScenes.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "ZazorKit/world/IslandAging.h"
#include "ZazorKit/world/IslandResolve.h"
#include "api/records/WireWords.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"
#include "platform/clock/Clock.h"

#include <QtCore/QSettings>

#include <algorithm>

namespace house_inside_model {

QString roomName(const QString& room)
{
    return L10n::string(QStringLiteral("islands.rooms.") + room);
}

QString pieceName(const QString& kind)
{
    return L10n::string(QStringLiteral("room.piece.") + kind);
}

}  // namespace house_inside_model

// Only stores its arguments; the people stay empty until loadPeople or setPeople is called. The
// data reference and the atlas pointer are not owned and must outlive the model.
HouseInsideModel::HouseInsideModel(AppData& data, Space space, QList<Item> items, bool canFurnish,
                                   const WorldAtlas* atlas, QObject* parent)
    : QObject(parent),
      data_(data),
      space_(std::move(space)),
      items_(std::move(items)),
      canFurnish_(canFurnish),
      atlas_(atlas)
{
}

// Tells a loadPeople still waiting for its answer that the model is gone; the coroutine holds its
// own share of the flag.
HouseInsideModel::~HouseInsideModel()
{
    *alive_ = false;
}

void HouseInsideModel::setItems(const QList<Item>& items)
{
    items_ = items;
    Q_EMIT changed();
}

// Room and piece change together under one signal, so a listener never sees the new room with the
// old piece.
void HouseInsideModel::select(const std::optional<QString>& room, const std::optional<QString>& pieceId)
{
    room_ = room;
    pieceId_ = pieceId;
    Q_EMIT changed();
}

void HouseInsideModel::setDraft(const QString& draft)
{
    draft_ = draft;
    Q_EMIT changed();
}

void HouseInsideModel::setFurnishing(bool furnishing)
{
    if (furnishing == furnishing_)
        return;
    furnishing_ = furnishing;
    Q_EMIT changed();
}

void HouseInsideModel::setPeople(const QList<MemberPresence>& people)
{
    people_ = people;
    Q_EMIT changed();
}

QString HouseInsideModel::house() const
{
    return IslandResolve::resolve(space_.id, space_.kind, space_.island).house;
}

// A list saved during the visit wins over the one in space_, even when it is empty: a house
// cleared of furniture stays cleared.
QList<SpaceRoom::Piece> HouseInsideModel::storedPieces() const
{
    return stored_ ? *stored_ : InteriorScenes::storedPieces(space_);
}

QList<PlacedPiece> HouseInsideModel::placedPieces() const
{
    if (!atlas_)
        return {};
    return atlas_->interiors.assign(house(), InteriorScenes::requests(storedPieces()));
}

// Every status other than done counts as open.
QList<Item> HouseInsideModel::openItems() const
{
    QList<Item> open;
    for (const Item& item : items_) {
        if (item.status != ItemStatus::done)
            open.append(item);
    }
    return open;
}

// pieceId_ may name a piece that a save has since removed. The result is then empty, and the
// callers fall back to the room or the whole house.
std::optional<PlacedPiece> HouseInsideModel::selectedPiece() const
{
    if (!pieceId_)
        return std::nullopt;
    for (const PlacedPiece& piece : placedPieces()) {
        if (piece.id == *pieceId_)
            return piece;
    }
    return std::nullopt;
}

InteriorItems HouseInsideModel::interiorItems() const
{
    if (!atlas_)
        return {};
    return InteriorItems(atlas_->interiors, placedPieces(), openItems());
}

// Empty also when the atlas has no layout for this house.
QList<Interiors::Room> HouseInsideModel::layoutRooms() const
{
    if (!atlas_)
        return {};
    const Interiors::Layout* layout = atlas_->interiors.layout(house());
    return layout ? layout->rooms : QList<Interiors::Room>();
}

QList<Resident> HouseInsideModel::residents() const
{
    if (!atlas_)
        return {};
    QList<Interiors::Person> people;
    for (const MemberPresence& presence : people_)
        people.append({presence.userId, presence.name, presence.avatar, toRaw(presence.mode)});
    return atlas_->interiors.residentsOf(house(), placedPieces(), people);
}

QList<Item> HouseInsideModel::houseItems() const
{
    QList<Item> shown;
    for (const Item& item : openItems()) {
        if (PixelScene::area(item) == QLatin1String("house"))
            shown.append(item);
    }
    return shown;
}

// The narrowest choice wins: piece, then room, then whole house. A piece or room without tasks has
// no entry, and value() gives an empty list for it.
QList<Item> HouseInsideModel::shownItems() const
{
    const InteriorItems sorted = interiorItems();
    if (const std::optional<PlacedPiece> piece = selectedPiece())
        return sorted.byPiece.value(piece->id);
    if (room_)
        return sorted.byRoom.value(*room_);
    return houseItems();
}

std::optional<QString> HouseInsideModel::focusRoom() const
{
    if (const std::optional<PlacedPiece> piece = selectedPiece())
        return piece->room;
    return room_;
}

// The ratio is height over width. A wide window of 1000 gives a scene 560 wide, and one of 1400
// would give 784 but stops at 680. In a narrow window of height 800 the target is 416, cut to 360;
// with a ratio of 0.5 that asks for a width of 720, which the window's own width then limits.
HouseInsideModel::SceneSize HouseInsideModel::sceneSize(double width, double height, const WorldAtlas* atlas)
{
    const double ratio = InteriorScenes::aspect(atlas);
    SceneSize size;
    size.wide = width >= 850;
    if (size.wide) {
        size.width = std::min(0.56 * width, 680.0);
    } else {
        const double target = std::clamp(0.52 * height, 180.0, 360.0);
        size.width = std::min(target / ratio, width);
    }
    // Taken from the final width, so the aspect holds even when the window's width cut the scene
    // down.
    size.height = size.width * ratio;
    // Screen units per scene pixel; 1 when there is no atlas or its width is zero, which also
    // avoids a division by zero.
    size.scale = atlas && atlas->interiors.size.w > 0 ? size.width / double(atlas->interiors.size.w) : 1;
    return size;
}

PixelScene::Mark HouseInsideModel::mark(const QList<Item>& items, const QDateTime& now)
{
    PixelScene::Mark mark;
    mark.count = items.size();
    // Hot as soon as one task is past due. A task without a due time never counts, nor does one
    // due exactly now.
    mark.hot = std::any_of(items.cbegin(), items.cend(), [&](const Item& item) { return item.dueAt && *item.dueAt < now; });
    return mark;
}

// Looks at all items, done ones included, unlike the lists shown. Without preferences the age is
// worked out as usual.
int HouseInsideModel::age(const QDateTime& now) const
{
    AppPreferences* preferences = data_.preferences();
    if (preferences && preferences->behaviorEnabled(QStringLiteral("calmWorld")))
        return 0;
    return IslandAging::age(items_, now);
}

InteriorEngine::State HouseInsideModel::state(const QDateTime& now) const
{
    InteriorEngine::State state;
    state.house = house();
    state.placed = placedPieces();
    state.residents = residents();
    state.sky = PixelScene::sky(now.toLocalTime().time().hour());
    // Held in a local so that both iterators of the loop belong to the same container; two calls
    // would give two separate copies.
    const InteriorItems sorted = interiorItems();
    for (auto entry = sorted.byPiece.cbegin(); entry != sorted.byPiece.cend(); ++entry)
        state.marks.insert(entry.key(), mark(entry.value(), now));
    state.door = mark(sorted.door, now);
    state.selected = pieceId_;
    state.still = false;
    state.age = age(now);
    // A missing setting falls back to the raw form of the default thresholds, so both cases are
    // read the same way.
    const IslandAging::Thresholds thresholds(
        UserDefaults::standard().value(QStringLiteral("world.aging"), IslandAging::Thresholds().raw()).toString());
    state.agingStage = IslandAging::stage(int(state.age), thresholds);
    return state;
}

// Joins scene inputs into one string that changes when they do. Space s1 at age 2 with pieces a
// and b, a selected and holding three tasks, one task at the door and nobody home gives
// "s1-2-ab-a-a:3|1-".
QString HouseInsideModel::key(const QDateTime& now) const
{
    QString placed;
    for (const PlacedPiece& piece : placedPieces())
        placed += piece.id;
    const InteriorItems sorted = interiorItems();
    QStringList counts;
    for (auto entry = sorted.byPiece.cbegin(); entry != sorted.byPiece.cend(); ++entry)
        counts.append(entry.key() + QLatin1Char(':') + QString::number(entry.value().size()));
    // Sorted so that the key does not depend on the order in which byPiece is walked.
    std::sort(counts.begin(), counts.end());
    QString people;
    for (const MemberPresence& presence : people_)
        people += presence.userId + QLatin1Char(':') + toRaw(presence.mode);
    return QStringList{space_.id,
                       QString::number(age(now)),
                       placed,
                       pieceId_.value_or(QString()),
                       counts.join(QLatin1Char(',')) + QLatin1Char('|') + QString::number(sorted.door.size()),
                       people}
        .join(QLatin1Char('-'));
}

// A miss returns to the whole house, and a hit on a room without a piece selects the room.
void HouseInsideModel::tap(qint64 x, qint64 y)
{
    if (!atlas_)
        return;
    const std::optional<Interiors::Hit> hit = atlas_->interiors.hit(house(), placedPieces(), x, y);
    if (!hit) {
        select(std::nullopt, std::nullopt);
        return;
    }
    if (!hit->piece.isEmpty()) {
        // A second tap on the selected piece drops the piece but keeps its room.
        select(hit->room, pieceId_ == hit->piece ? std::nullopt : std::optional<QString>(hit->piece));
        return;
    }
    select(hit->room, std::nullopt);
}

// Choosing a room this way also drops the piece. A piece picked by a tap sets its room too, so the
// tag of that same room then leads to the whole house, not to the room.
void HouseInsideModel::tapRoomTag(const QString& room)
{
    select(room_ == room ? std::nullopt : std::optional<QString>(room), std::nullopt);
}

// Joins the room's name, the first word of each named resident's name and the number of open
// tasks, which is left out at zero.
QString HouseInsideModel::roomTagLabel(const Interiors::Room& room) const
{
    QStringList parts{house_inside_model::roomName(room.id)};
    for (const Resident& resident : residents()) {
        if (resident.room != room.id || !resident.name)
            continue;
        const QStringList words = resident.name->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A name of nothing but spaces has no words and is used as it stands.
        const QString first = words.isEmpty() ? *resident.name : words.first();
        parts.append(resident.pose == QLatin1String("sleep") ? L10n::Islands::Inside::sleeps(first) : first);
    }
    const qint64 tasks = interiorItems().byRoom.value(room.id).size();
    if (tasks > 0)
        parts.append(QString::number(tasks));
    return parts.join(QStringLiteral(" · "));
}

QString HouseInsideModel::caption() const
{
    if (const std::optional<PlacedPiece> piece = selectedPiece())
        return house_inside_model::roomName(piece->room) + QStringLiteral(" · ") +
               house_inside_model::pieceName(piece->kind);
    return L10n::Islands::Inside::hint();
}

QString HouseInsideModel::addTitle() const
{
    if (const std::optional<PlacedPiece> piece = selectedPiece())
        return L10n::Islands::Inside::addTo(house_inside_model::pieceName(piece->kind));
    return L10n::Islands::addHere();
}

QString HouseInsideModel::emptyText() const
{
    return selectedPiece() ? L10n::Islands::Inside::pieceEmpty() : L10n::Islands::Inside::roomEmpty();
}

// Empty once a room is chosen, where the name would only repeat the choice, and for a task that
// has no room.
QString HouseInsideModel::whereLine(const Item& item) const
{
    if (room_ || !item.place || !item.place->room)
        return {};
    return house_inside_model::roomName(*item.place->room);
}

void HouseInsideModel::addHere()
{
    // A trimmed copy, so clearing the draft below does not touch it. A blank draft adds nothing
    // and stays in the field.
    const QString text = draft_.trimmed();
    if (text.isEmpty())
        return;
    // Cleared first: a refused task does not bring the text back.
    setDraft(QString());
    const DueFromTitle::Result parsed = DueFromTitle::parse(text, data_.clock().now(), Calendar::current());
    const std::optional<PlacedPiece> piece = selectedPiece();
    ItemPlace place;
    place.area = QStringLiteral("house");
    // A selected piece gives its own room and id. Otherwise the chosen room is used, and for the
    // whole house the place holds only the area.
    place.room = piece ? std::optional<QString>(piece->room) : room_;
    if (piece)
        place.piece = piece->id;
    data_.addItem(space_.id, parsed.title, parsed.due, parsed.recurrence, ItemType::task, std::nullopt, place);
}

// stored_ is set before anyone is told, so whoever reads the pieces in response gets the saved
// ones. space_ itself keeps its earlier value.
void HouseInsideModel::furnitureSaved(const Space& saved)
{
    stored_ = InteriorScenes::storedPieces(saved);
    Q_EMIT piecesSaved(*stored_);
    if (onSpaceUpdated_)
        onSpaceUpdated_(saved);
    Q_EMIT changed();
}

QCoro::Task<> HouseInsideModel::loadPeople()
{
    if (data_.isLocal())
        co_return;
    // Flag, client and id are copied into the coroutine before it waits, because the model may be
    // deleted meanwhile and its members must not be touched then.
    const std::shared_ptr<bool> alive = alive_;
    const ZazorClient client = data_.client();
    const QString id = space_.id;
    // A failed request is dropped silently and leaves the people as they were.
    try {
        QList<MemberPresence> people = co_await client.spacePresence(id);
        // Has to be checked before setPeople, which writes to the model and emits.
        if (!*alive)
            co_return;
        setPeople(people);
    } catch (...) {
    }
}
