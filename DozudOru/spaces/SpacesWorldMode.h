#pragma once

#include "api/records/Space.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QToolButton;
class ToolbarIconButton;
class Session;
class SheetHost;
class SpacesMapModel;
class SpacesMapView;
class SpacesModel;
class WorldRoomOverlay;

// The world mode of the spaces home screen: the map of districts with the
// layer menu in its corner, the bar of an open room, the words shown while
// there are no islands, and the presence and guide sheets the map opens.
// Keeps the router told which room is open, and closes it when the router
// asks for the overview.
class SpacesWorldMode : public QWidget {
    Q_OBJECT
public:
    explicit SpacesWorldMode(SpacesModel& spaces, QWidget* parent = nullptr);
    ~SpacesWorldMode() override;

    void setSession(Session* session);
    Session* session() const;
    SpacesMapView* map() const { return map_; }
    WorldRoomOverlay* room() const { return room_; }
    SpacesMapModel* mapModel() const { return mapModel_; }
    const std::optional<Space>& insideSpace() const { return inside_; }
    // Opens or closes a room over the map (the map's own choice, the
    // room's back button, the router's reset).
    void setInsideSpace(std::optional<Space> inside);
    // Closes an open room (the view mode changed).
    void closeRoom();

    // Where a room's frame begins: the room drawn at the full width, centred
    // between a top band of 56 and a bottom band of 100.
    static double roomTop(double width, double height);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMap();
    void refreshDistricts();
    void refreshLayers();
    void placeOverlays();
    // The open room over the map, made when a room opens and dropped when it closes.
    void placeRoom(const Space& shown);
    void reloadGuide();
    void tellRouter();

    QPointer<SpacesModel> spaces_;
    SpacesMapModel* mapModel_ = nullptr;
    QPointer<Session> session_;
    SpacesMapView* map_ = nullptr;
    ToolbarIconButton* layers_ = nullptr;
    QLabel* empty_ = nullptr;
    WorldRoomOverlay* room_ = nullptr;
    SheetHost* guideSheet_ = nullptr;
    SheetHost* statusSheet_ = nullptr;
    std::optional<Space> inside_;
    qint64 resetRevision_ = 0;
    qint64 energyRevision_ = -1;
    quint64 guideLoad_ = 0;
};
