/*
 * Groups islands into the districts of the map and derives from them what the layer menu and the
 * filtered map show. The functions keep no state: districts builds the full list, and visible and
 * layers each read such a list by its keys. The remaining functions settle the guide's mark, the
 * sheet for adding to a district and the item counts.
 */
#include "DozudOru/spaces/districts/MapDistricts.h"

#include "DozudOru/spaces/SpacesRules.h"
#include "ZazorKit/figures/Avatar.h"
#include "l10n/generated/Spaces.h"

namespace map_districts {

// Sets only the common fields. The shared district and the placeholder are used nearly as they
// come from here, so they have no land, no residents and no right to grow.
MapDistrict district(const QString& key, const QString& title, const QList<Space>& spaces = {})
{
    MapDistrict made;
    made.key = key;
    made.title = title;
    made.spaces = spaces;
    return made;
}

MapDistrict personal(const QList<Space>& spaces, const std::optional<AuthUser>& user)
{
    MapDistrict district = map_districts::district(MapDistrict::personalKey, L10n::Spaces::onlyMe(), spaces);
    district.land = user ? user->worldMap : std::nullopt;
    district.canGrow = true;
    MapResident me;
    // Without a user there is no id to give; the resident is still shown.
    me.id = user ? user->id : QString();
    // A missing user and a user without a name both fall back to the district's own title.
    me.name = user && user->name ? *user->name : L10n::Spaces::onlyMe();
    me.avatar = user && user->avatar ? *user->avatar : Avatar::standard();
    district.people.append(me);
    return district;
}

// The first member entry with the user's id decides: owners and admins may resize, other roles may
// not. Someone who is not signed in or not a member gets false.
bool canGrow(const FamilyCircle& circle, const std::optional<AuthUser>& user)
{
    if (!user)
        return false;
    for (const FamilyCircleMember& member : circle.members) {
        if (member.userId == user->id)
            return member.role == CircleRole::owner || member.role == CircleRole::admin;
    }
    return false;
}

MapDistrict ofCircle(const FamilyCircle& circle, const QList<Space>& spaces, const std::optional<AuthUser>& user)
{
    MapDistrict district = map_districts::district(circle.id, circle.name, spaces);
    district.land = circle.map;
    district.canGrow = canGrow(circle, user);
    for (const FamilyCircleMember& member : circle.members) {
        // Inactive members are not drawn as residents.
        if (!member.isActive())
            continue;
        district.people.append({member.userId, member.name ? *member.name : member.alias.value_or(QString()),
                                member.avatar.value_or(Avatar::standard())});
    }
    return district;
}

} // namespace map_districts

// The order is fixed: personal, circles as given, shared, then the placeholder. A group without
// islands gets no district, and so no layer either; if all groups are empty, the placeholder is
// the only entry.
QList<MapDistrict> MapDistricts::districts(const QList<Space>& spaces, const QList<FamilyCircle>& circles,
                                           const std::optional<AuthUser>& user)
{
    QList<MapDistrict> out;
    const QList<Space> own = SpacesRules::personalSpaces(spaces);
    if (!own.isEmpty())
        out.append(map_districts::personal(own, user));
    for (const FamilyCircle& circle : circles) {
        const QList<Space> ofCircle = SpacesRules::circleSpaces(spaces, circle);
        if (!ofCircle.isEmpty())
            out.append(map_districts::ofCircle(circle, ofCircle, user));
    }
    const QList<Space> shared = SpacesRules::sharedSpaces(spaces, circles);
    if (!shared.isEmpty())
        out.append(map_districts::district(MapDistrict::sharedKey, L10n::Spaces::shared(), shared));
    MapDistrict placeholder = map_districts::district(MapDistrict::newCircleKey, L10n::Spaces::Map::newCircle());
    placeholder.isNew = true;
    out.append(placeholder);
    return out;
}

// The placeholder passes every filter. From personal, c1, c2 and the placeholder, layer c1 leaves
// c1 and the placeholder; a key that matches nothing leaves the placeholder alone.
QList<MapDistrict> MapDistricts::visible(const QList<MapDistrict>& districts, const QString& layer)
{
    if (layer == allLayers)
        return districts;
    QList<MapDistrict> out;
    for (const MapDistrict& district : districts) {
        if (district.key == layer || district.isNew)
            out.append(district);
    }
    return out;
}

// Gives pairs of key and title with the entry for all layers first. The placeholder is skipped, as
// it has no islands to show alone: personal, c1 and the placeholder give all, personal, c1.
QList<QPair<QString, QString>> MapDistricts::layers(const QList<MapDistrict>& districts, const QString& allTitle)
{
    QList<QPair<QString, QString>> out{{allLayers, allTitle}};
    for (const MapDistrict& district : districts) {
        if (!district.isNew)
            out.append({district.key, district.title});
    }
    return out;
}

bool MapDistricts::showsGuide(const std::optional<GuideState>& guide)
{
    // A state that is not loaded counts as enabled; only a loaded one can hide the guide.
    return !guide || guide->enabled;
}

std::optional<Guide::Attention> MapDistricts::guideAttention(const std::optional<GuideState>& guide,
                                                             const std::optional<Dailies>& dailies)
{
    QList<Daily> personal;
    if (dailies) {
        for (const Daily& daily : dailies->items) {
            // Dailies of other scopes do not affect the mark.
            if (daily.scope == QLatin1String("personal"))
                personal.append(daily);
        }
    }
    return Guide::attention(guide ? guide->stories : QList<GuideStory>(), personal);
}

// The reserved keys are tested first, because any key left over is taken as a circle's id. The
// spot is passed on for islands only, not for a new circle.
SpacesSheet MapDistricts::newSpaceSheet(const QString& key, const SpaceMapSpot& spot)
{
    if (key == MapDistrict::newCircleKey)
        return SpacesSheet::newCircle();
    if (key == MapDistrict::personalKey)
        return SpacesSheet::newSpace(std::nullopt, true, spot);
    if (key == MapDistrict::sharedKey)
        return SpacesSheet::newSpace(std::nullopt, false, spot);
    return SpacesSheet::newSpace(key, false, spot);
}

QHash<QString, int> MapDistricts::counts(const QList<Item>& items)
{
    QHash<QString, int> out;
    for (const Item& item : items)
        ++out[item.spaceId];
    return out;
}
