/*
 * Feeds the world map and carries its edits to the service. Reads are answered from the live
 * spaces model and the user record through the rules in MapDistricts, so districts are worked out
 * anew at each call. An edit changes the local copy first, then awaits the client, and a failed
 * write puts an earlier state back. Coroutines that touch the model after a wait hold a QPointer
 * to it, because it may be deleted while they are suspended. Moves of one island are chained
 * through writes_ and told apart by versions_.
 */
#include "DozudOru/spaces/districts/SpacesMapModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/spaces/SpaceViewMode.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/districts/MapDistricts.h"
#include "ZazorKit/session/Session.h"
#include "api/records/OnboardingState.h"
#include "api/records/Page.h"

#include <QtCore/QLoggingCategory>

namespace spaces_map_model {

Q_LOGGING_CATEGORY(mapLog, "app.zazor.client.spaces.map")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(mapLog) << context << detail;
}

// The first page of open items is all the map counts.
constexpr qint64 countsLimit = 100;

} // namespace spaces_map_model

SpacesMapModel::SpacesMapModel(SpacesModel& spaces, AppData& data, Users users, QObject* parent)
    : QObject(parent), spaces_(&spaces), data_(&data), users_(std::move(users)), layer_(MapDistricts::allLayers)
{
}

// Both functions hold the session by QPointer, since the model may outlive it: with the session
// gone the user reads as none and an update does nothing.
SpacesMapModel::SpacesMapModel(SpacesModel& spaces, AppData& data, Session& session, QObject* parent)
    : SpacesMapModel(spaces, data,
                     Users{[session = QPointer<Session>(&session)] {
                               return session ? session->user() : std::optional<AuthUser>();
                           },
                           [session = QPointer<Session>(&session)](const AuthUser& user) {
                               if (session)
                                   session->update(user);
                           }},
                     parent)
{
}

QList<MapDistrict> SpacesMapModel::districts() const
{
    // Without the spaces model the list is empty, so even the new-circle placeholder is missing.
    if (!spaces_)
        return {};
    return MapDistricts::districts(spaces_->spaces(), spaces_->circles(), users_.user());
}

QList<MapDistrict> SpacesMapModel::visibleDistricts() const
{
    return MapDistricts::visible(districts(), layer_);
}

void SpacesMapModel::setLayer(const QString& layer)
{
    if (layer == layer_)
        return;
    layer_ = layer;
    Q_EMIT layerChanged();
}

QCoro::Task<> SpacesMapModel::loadCounts()
{
    if (!spaces_ || !data_ || spaces_->viewMode() != toRaw(SpaceViewMode::world))
        co_return;
    QPointer<SpacesMapModel> self(this);
    const ZazorClient client = data_->client();
    try {
        const Page<Item> page = co_await client.items(std::nullopt, std::nullopt, ItemStatus::open, false, std::nullopt,
                                                      std::nullopt, std::nullopt, spaces_map_model::countsLimit);
        if (!self)
            co_return;
        // The hash is replaced as a whole, so no number from an earlier load stays behind.
        counts_ = MapDistricts::counts(page.items);
        Q_EMIT countsChanged();
    } catch (const std::exception& failure) {
        spaces_map_model::note("counts not loaded:", failure.what());
    }
}

void SpacesMapModel::setGuide(std::optional<GuideState> state, std::optional<Dailies> dailies)
{
    // Both values are in place before the signal, so a listener that asks for the attention never
    // sees a new state with old dailies.
    guideState_ = std::move(state);
    guideDailies_ = std::move(dailies);
    Q_EMIT guideChanged();
}

bool SpacesMapModel::showsGuideMark() const
{
    return MapDistricts::showsGuide(guideState_);
}

std::optional<Guide::Attention> SpacesMapModel::guideAttention() const
{
    return MapDistricts::guideAttention(guideState_, guideDailies_);
}

void SpacesMapModel::openGuide()
{
    setShowsGuide(true);
}

void SpacesMapModel::setShowsGuide(bool shows)
{
    if (shows == showsGuide_)
        return;
    showsGuide_ = shows;
    Q_EMIT guideChanged();
}

void SpacesMapModel::setShowsStatus(bool shows)
{
    if (shows == showsStatus_)
        return;
    showsStatus_ = shows;
    // The presence sheet has no signal of its own: its changes are announced through guideChanged
    // too.
    Q_EMIT guideChanged();
}

void SpacesMapModel::openResident(const QString& key, const MapResident& resident)
{
    const std::optional<AuthUser> user = users_.user();
    // This test comes before the search of the circles, so the user's own resident opens the
    // presence sheet in a circle's district as well.
    if (user && resident.id == user->id) {
        setShowsStatus(true);
        return;
    }
    if (!spaces_)
        return;
    for (const FamilyCircle& circle : spaces_->circles()) {
        if (circle.id == key) {
            spaces_->setSheet(SpacesSheet::circleSheet(circle));
            return;
        }
    }
}

void SpacesMapModel::addSpace(const QString& key, const SpaceMapSpot& spot)
{
    if (spaces_)
        spaces_->setSheet(MapDistricts::newSpaceSheet(key, spot));
}

QCoro::Task<> SpacesMapModel::moveSpace(Space old, SpaceMapSpot spot)
{
    if (!spaces_ || !data_)
        co_return;
    const QString id = old.id;
    const QUuid version = QUuid::createUuid();
    std::optional<SharedOutcome<bool>> previous;
    // The earlier outcome must be taken before this move's own is inserted below, or the move
    // would wait for itself. With moves A, B and C of one island, B waits for A and C waits for B,
    // while versions_ holds C's token.
    if (writes_.contains(id))
        previous = writes_.value(id);
    versions_.insert(id, version);
    Space moved = old;
    moved.map = spot;
    spaces_->replaceSpace(moved);
    SharedOutcome<bool> ended;
    writes_.insert(id, ended);
    co_await writeMove(previous, std::move(old), spot, version);
    // Resolved whether the write was saved or failed, so the next move in the chain can go on. The
    // outcome is a local, so this works even when the model is gone by now.
    ended.resolve(true);
}

QCoro::Task<> SpacesMapModel::writeMove(std::optional<SharedOutcome<bool>> previous, Space old, SpaceMapSpot spot,
                                        QUuid version)
{
    QPointer<SpacesMapModel> self(this);
    if (previous)
        co_await *previous;
    // If the model went away while the earlier write ran, this move is not sent at all.
    if (!self || !data_)
        co_return;
    const QString id = old.id;
    const ZazorClient client = data_->client();
    // The result is kept outside the try block because co_await is not allowed in a catch handler;
    // the recovery, which has to wait for the service again, therefore runs after it.
    std::optional<Space> saved;
    try {
        saved = co_await client.updateSpace(id, std::nullopt, std::nullopt, std::nullopt, spot);
    } catch (const std::exception& failure) {
        spaces_map_model::note("move not saved:", failure.what());
    }
    if (!self || !spaces_)
        co_return;
    if (saved) {
        // When a later move has replaced the token, this answer carries an outdated spot and would
        // make the island jump back, so it is dropped and the later move's entries stay.
        if (versions_.value(id) == version) {
            spaces_->replaceSpace(*saved);
            endMove(id);
        }
        co_return;
    }
    // A failed move that was overtaken restores nothing: the island already shows the newer spot,
    // and the newer write settles it.
    if (versions_.value(id) != version)
        co_return;
    // Put back the service's copy, or the island as it was before the move
    // when the service's list cannot be read.
    std::optional<Space> restored;
    try {
        const QList<Space> current = co_await client.spaces();
        for (const Space& space : current) {
            if (space.id == id) {
                restored = space;
                break;
            }
        }
    } catch (const std::exception& failure) {
        spaces_map_model::note("spaces not read after a failed move:", failure.what());
    }
    // The token is compared once more because the user may have moved the island again while the
    // list was being read.
    if (!self || !spaces_ || versions_.value(id) != version)
        co_return;
    // The copy in `old` also serves when the list was read but does not contain the island.
    spaces_->replaceSpace(restored.value_or(old));
    Haptics::tap();
    // The move is ended before the signal, so isMoving() is already false for whoever handles the
    // rollback.
    endMove(id);
    Q_EMIT moveRolledBack(id);
}

// Called by the latest move alone, after its token was compared. Clearing the entries for an
// overtaken move would cut the chain, and the next move would no longer wait for the write still
// under way.
void SpacesMapModel::endMove(const QString& spaceId)
{
    writes_.remove(spaceId);
    versions_.remove(spaceId);
}

QCoro::Task<> SpacesMapModel::saveLand(QString key, MapBounds bounds)
{
    if (key == MapDistrict::personalKey)
        co_await saveOwnLand(bounds);
    else
        co_await saveCircleLand(std::move(key), bounds);
}

QCoro::Task<> SpacesMapModel::saveOwnLand(MapBounds bounds)
{
    const std::optional<AuthUser> before = users_.user();
    if (!before || !data_)
        co_return;
    QPointer<SpacesMapModel> self(this);
    // The new land shows before the request goes out. On success it simply stays, as the service's
    // answer is not read.
    users_.update(before->withWorldMap(bounds));
    const ZazorClient client = data_->client();
    bool failed = false;
    try {
        co_await client.updateProfile(std::nullopt, std::nullopt, std::nullopt, bounds);
    } catch (const std::exception& failure) {
        spaces_map_model::note("land not saved:", failure.what());
        failed = true;
    }
    if (failed && self)
        users_.update(*before);
}

QCoro::Task<> SpacesMapModel::saveCircleLand(QString key, MapBounds bounds)
{
    if (!spaces_ || !data_)
        co_return;
    const QList<FamilyCircle>& circles = spaces_->circles();
    qsizetype index = -1;
    for (qsizetype i = 0; i < circles.size(); ++i) {
        if (circles[i].id == key) {
            index = i;
            break;
        }
    }
    if (index < 0)
        co_return;
    // A copy, not a reference: setCircle() below changes the circle, and this value is needed to
    // undo it.
    const FamilyCircle before = circles[index];
    FamilyCircle resized = before;
    resized.map = bounds;
    spaces_->setCircle(index, resized);
    QPointer<SpacesMapModel> self(this);
    const ZazorClient client = data_->client();
    std::optional<FamilyCircle> answered;
    try {
        answered = co_await client.updateCircleMap(key, bounds);
    } catch (const std::exception& failure) {
        spaces_map_model::note("circle land not saved:", failure.what());
    }
    if (!self || !spaces_)
        co_return;
    spaces_->setCircle(index, answered.value_or(before));
    // The circles are cached after the answer or the undo, so this method does not store a size
    // that still waits for the service.
    spaces_->cacheCircles();
}
