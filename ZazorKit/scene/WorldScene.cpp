/*
 * Derives how an item looks in a room from its record, the current time and the calendar, and
 * stores nothing between calls. The object is settled first: a name on the item, then a keyword in
 * its title, then its type. That object selects the catalog row whose thresholds decide the decay
 * stage, so changing how objects are chosen also changes how items age. Urgency is worked out
 * separately from the due date. The keyword and catalog tables are built on first use and then
 * shared.
 */
#include "ZazorKit/scene/WorldScene.h"

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace world_scene {

struct Keywords {
    SceneObject object;
    QStringList words;
};

// Titles and keywords must both pass through here before they are compared, or letter case and ё
// would keep equal words apart.
QString folded(const QString& text)
{
    QString lower = text.toLower();
    lower.replace(QChar(0x0451), QChar(0x0435));  // ё → е
    return lower;
}

// The first matching group wins, so the order of the groups is part of the result. The bag stands
// last because its words say little about the thing itself: "buy a book" matches both book and
// bag, and becomes a book.
const QList<Keywords>& keywords()
{
    static const QList<Keywords> groups = [] {
        // Many entries are word stems, which match several endings. The space that ends "fix " and
        // "buy " keeps them from matching words such as "fixture".
        const QList<Keywords> written{
            {SceneObject::litterBox, {"лоток", "litter"}},
            {SceneObject::plant, {"полить", "растен", "цветы", "цветок", "water the plant"}},
            {SceneObject::dishes, {"посуд", "dishes"}},
            {SceneObject::laundry, {"стирк", "постира", "бель", "laundry"}},
            {SceneObject::trash, {"мусор", "trash", "garbage"}},
            {SceneObject::tool, {"почин", "ремонт", "прикрут", "repair", "fix "}},
            {SceneObject::pill, {"таблет", "лекарств", "витамин", "medicine", "pills"}},
            {SceneObject::book, {"книг", "учебник", "book"}},
            {SceneObject::gift, {"подар", "gift", "present"}},
            {SceneObject::event, {"встреч", "приём", "meeting", "appointment"}},
            {SceneObject::bag, {"куп", "покуп", "продукт", "магазин", "buy ", "groceries"}},
        };
        QList<Keywords> foldedGroups;
        for (const Keywords& group : written) {
            QStringList words;
            for (const QString& word : group.words)
                words.append(folded(word));
            foldedGroups.append({group.object, words});
        }
        return foldedGroups;
    }();
    return groups;
}

SceneObject ofType(ItemType type)
{
    switch (type) {
    case ItemType::task:
        return SceneObject::box;
    case ItemType::shopping:
        return SceneObject::bag;
    case ItemType::event:
        return SceneObject::event;
    case ItemType::wish:
        return SceneObject::gift;
    case ItemType::note:
        return SceneObject::note;
    }
    // Reached only by a value outside the named types.
    return SceneObject::box;
}

}  // namespace world_scene

namespace WorldScene {

// Each row holds the decay kind, then the minutes at which decay starts and at which the object is
// stale. A box starts after 4320 minutes (3 days) and is stale after 20160 (14 days). An object
// without a row would get the default entry and stay fresh.
const QHash<SceneObject, SceneEntry>& catalog()
{
    using O = SceneObject;
    static const QHash<SceneObject, SceneEntry> table{
        {O::box, {Decay::dust, 4320, 20160}},      {O::bag, {Decay::fade, 1440, 10080}},
        {O::gift, {Decay::none, 0, 0}},            {O::plant, {Decay::wilt, 2880, 7200}},
        {O::dishes, {Decay::pile, 720, 2880}},     {O::laundry, {Decay::pile, 1440, 5760}},
        {O::litterBox, {Decay::smell, 120, 1440}}, {O::trash, {Decay::smell, 720, 2880}},
        {O::note, {Decay::none, 0, 0}},            {O::event, {Decay::none, 0, 0}},
        {O::tool, {Decay::dust, 10080, 43200}},    {O::pill, {Decay::none, 0, 0}},
        {O::book, {Decay::dust, 10080, 43200}},
    };
    return table;
}

std::optional<SceneObject> meaningfulObject(const Item& item)
{
    if (item.scene && item.scene->object) {
        // A name that matches no known object is passed over, and the title decides instead.
        if (const std::optional<SceneObject> named = fromRaw<SceneObject>(*item.scene->object))
            return named;
    }
    const QString title = world_scene::folded(item.title);
    for (const world_scene::Keywords& group : world_scene::keywords()) {
        for (const QString& word : group.words) {
            if (title.contains(word))
                return group.object;
        }
    }
    return std::nullopt;
}

SceneObject object(const Item& item)
{
    return meaningfulObject(item).value_or(world_scene::ofType(item.type));
}

DecayStage stage(const Item& item, const QDateTime& now)
{
    if (item.status != ItemStatus::open)
        return DecayStage::fresh;
    const SceneEntry entry = catalog().value(object(item));
    // The item's own decay replaces only the kind; the thresholds still come from the object's
    // row.
    const Decay decay = item.scene && item.scene->decay ? *item.scene->decay : entry.decay;
    if (decay == Decay::none)
        return DecayStage::fresh;
    const double minutes = double(item.updatedAt.msecsTo(now)) / 60000.0;
    if (minutes < entry.freshMinutes)
        return DecayStage::fresh;
    // Each threshold belongs to the later stage: a plant is starting from 2880 minutes and stale
    // from exactly 7200.
    return minutes < entry.staleMinutes ? DecayStage::starting : DecayStage::stale;
}

SceneUrgency urgency(const Item& item, const QDateTime& now, const Calendar& calendar)
{
    if (item.status != ItemStatus::open || !item.dueAt)
        return SceneUrgency::later;
    if (*item.dueAt < now)
        return item.recurrence && item.recurrence->forgivesMiss() ? SceneUrgency::soon : SceneUrgency::overdue;
    // Counted in calendar days, not 48 hours: at 15:00 on Monday the limit is the start of
    // Wednesday.
    const std::optional<QDateTime> limit = calendar.addingDays(2, calendar.startOfDay(now));
    if (!limit)
        return SceneUrgency::later;
    return *item.dueAt < *limit ? SceneUrgency::soon : SceneUrgency::later;
}

SceneAppearance appearance(const Item& item, const QDateTime& now, const Calendar& calendar)
{
    return {object(item), stage(item, now), urgency(item, now, calendar)};
}

}  // namespace WorldScene
