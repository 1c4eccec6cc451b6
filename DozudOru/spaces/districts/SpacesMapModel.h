#pragma once

#include "DozudOru/spaces/districts/MapDistrict.h"
#include "ZazorKit/tasks/Guide.h"
#include "api/records/AuthUser.h"
#include "api/records/Dailies.h"
#include "api/records/GuideState.h"
#include "api/records/MapBounds.h"
#include "api/records/SpaceMapSpot.h"
#include "platform/async/SharedOutcome.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <functional>

class AppData;
class Session;
class SpacesModel;

// The world map of the spaces home screen: its districts and layers, the
// guide's mark, the open items per island, and the edits made on the map.
// Moves of islands and changes of land show at once and are written to the
// service in the background; a failed write puts the previous state back.
// Writes of one island go out one after the other, in the order of the
// moves, and only the latest move of an island applies the answer.
//
// Main thread only.
class SpacesMapModel : public QObject {
    Q_OBJECT
public:
    // How the map reads and replaces the signed-in user (its own land lives
    // in the user record).
    struct Users {
        std::function<std::optional<AuthUser>()> user;
        std::function<void(const AuthUser&)> update;
    };

    SpacesMapModel(SpacesModel& spaces, AppData& data, Users users, QObject* parent = nullptr);
    SpacesMapModel(SpacesModel& spaces, AppData& data, Session& session, QObject* parent = nullptr);
    ~SpacesMapModel() override;

    QList<MapDistrict> districts() const;
    QList<MapDistrict> visibleDistricts() const;

    // "all" or the key of one district; starts as "all".
    const QString& layer() const { return layer_; }
    void setLayer(const QString& layer);

    const QHash<QString, int>& counts() const { return counts_; }
    // Counts the open items of the first page of the service's list, in the
    // world mode only; a failure keeps the counts.
    QCoro::Task<> loadCounts();

    void setGuide(std::optional<GuideState> state, std::optional<Dailies> dailies);
    const std::optional<GuideState>& guideState() const { return guideState_; }
    const std::optional<Dailies>& dailies() const { return guideDailies_; }
    bool showsGuideMark() const;
    std::optional<Guide::Attention> guideAttention() const;
    void openGuide();
    bool showsGuide() const { return showsGuide_; }
    void setShowsGuide(bool shows);
    bool showsStatus() const { return showsStatus_; }
    void setShowsStatus(bool shows);

    // The user's own resident opens the presence sheet, a circle's member
    // the circle's sheet; anyone else is ignored.
    void openResident(const QString& key, const MapResident& resident);
    void addSpace(const QString& key, const SpaceMapSpot& spot);
    // `old` is the island as the map reported it, before the move. Returns
    // the write, which ends when this move's write has ended.
    QCoro::Task<> moveSpace(Space old, SpaceMapSpot spot);
    QCoro::Task<> saveLand(QString key, MapBounds bounds);

    // Whether a move of the island waits for the service.
    bool isMoving(const QString& spaceId) const { return versions_.contains(spaceId); }

Q_SIGNALS:
    void layerChanged();
    void countsChanged();
    void guideChanged();
    // A move was put back after a failed write.
    void moveRolledBack(const QString& spaceId);

private:
    QCoro::Task<> writeMove(std::optional<SharedOutcome<bool>> previous, Space old, SpaceMapSpot spot, QUuid version);
    void endMove(const QString& spaceId);
    QCoro::Task<> saveOwnLand(MapBounds bounds);
    QCoro::Task<> saveCircleLand(QString key, MapBounds bounds);

    QPointer<SpacesModel> spaces_;
    QPointer<AppData> data_;
    Users users_;
    QString layer_;
    QHash<QString, int> counts_;
    std::optional<GuideState> guideState_;
    std::optional<Dailies> guideDailies_;
    bool showsGuide_ = false;
    bool showsStatus_ = false;
    // The write under way of the latest move of each island, and that move's
    // token; both exist until that write has ended.
    QHash<QString, SharedOutcome<bool>> writes_;
    QHash<QString, QUuid> versions_;
};
