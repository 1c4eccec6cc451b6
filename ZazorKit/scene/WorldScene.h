#pragma once

#include "api/records/Decay.h"
#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <optional>

class Calendar;
struct Item;

// The object that stands for an item in a space's room.
enum class SceneObject { box, bag, gift, plant, dishes, laundry, litterBox, trash, note, event, tool, pill, book };

constexpr std::array<std::pair<SceneObject, const char*>, 13> wireWords(SceneObject)
{
    return {{{SceneObject::box, "box"},
             {SceneObject::bag, "bag"},
             {SceneObject::gift, "gift"},
             {SceneObject::plant, "plant"},
             {SceneObject::dishes, "dishes"},
             {SceneObject::laundry, "laundry"},
             {SceneObject::litterBox, "litterBox"},
             {SceneObject::trash, "trash"},
             {SceneObject::note, "note"},
             {SceneObject::event, "event"},
             {SceneObject::tool, "tool"},
             {SceneObject::pill, "pill"},
             {SceneObject::book, "book"}}};
}

// How far an untouched item's object has decayed.
enum class DecayStage { fresh, starting, stale };

constexpr std::array<std::pair<DecayStage, const char*>, 3> wireWords(DecayStage)
{
    return {{{DecayStage::fresh, "fresh"}, {DecayStage::starting, "starting"}, {DecayStage::stale, "stale"}}};
}

enum class SceneUrgency { later, soon, overdue };

constexpr std::array<std::pair<SceneUrgency, const char*>, 3> wireWords(SceneUrgency)
{
    return {{{SceneUrgency::later, "later"}, {SceneUrgency::soon, "soon"}, {SceneUrgency::overdue, "overdue"}}};
}

// An object's decay and its thresholds in minutes since the item last changed.
struct SceneEntry {
    Decay decay = Decay::none;
    double freshMinutes = 0;
    double staleMinutes = 0;

    bool operator==(const SceneEntry&) const = default;
};

// What the room shows for one item.
struct SceneAppearance {
    SceneObject object = SceneObject::box;
    DecayStage stage = DecayStage::fresh;
    SceneUrgency urgency = SceneUrgency::later;

    bool operator==(const SceneAppearance&) const = default;
};

// Which object an item becomes, how it decays while left untouched, and how
// urgent it is on the user's calendar.
namespace WorldScene {

const QHash<SceneObject, SceneEntry>& catalog();

// The object the item names itself, else the one its title suggests (keyword
// groups in a fixed order, letter case ignored, "ё" read as "е"), else none.
std::optional<SceneObject> meaningfulObject(const Item& item);
// The meaningful object, else the object of the item's type.
SceneObject object(const Item& item);
// Only open items decay, by their own decay kind or their object's.
DecayStage stage(const Item& item, const QDateTime& now);
// Overdue when due before now (soon if a missed occurrence is skipped), soon
// when due before the day after tomorrow begins, otherwise later.
SceneUrgency urgency(const Item& item, const QDateTime& now, const Calendar& calendar);
SceneAppearance appearance(const Item& item, const QDateTime& now, const Calendar& calendar);

}  // namespace WorldScene
