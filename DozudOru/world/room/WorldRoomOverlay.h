#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class ElidedLabel;
class ItemsModel;
class QLabel;
class RoomBarButton;
class Session;
class SpaceWorldView;

// A space opened from the world, laid over it: the space's room with its
// items and people, and a small bar in the top leading corner that leads
// back to the world or on to the space's own screen. It keeps the items
// model of the space it shows (a fresh one each time it comes on screen or
// shows another space) and feeds the room with the model's list.
class WorldRoomOverlay : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onBack;
        std::function<void()> onOpenSpace;
        std::function<void(const Item&)> onOpenItem;
        std::function<void(const Space&)> onSpaceChanged;
    };

    WorldRoomOverlay(AppData& data, Session* session, Space space, Actions actions, double navigationInset,
                     double roomTop, QWidget* parent = nullptr);
    ~WorldRoomOverlay() override;

    const Space& space() const { return space_; }
    // Another space gets a model of its own; the same one only its new state.
    void setSpace(const Space& space);
    ItemsModel* model() const { return model_; }
    void setRoomTop(double roomTop);
    SpaceWorldView* room() const { return room_; }
    // The text of the button that names the space: its icon, if any, a
    // blank, then its name.
    static QString spaceTitle(const Space& space);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildBar();
    void retranslate();
    void placeBar();
    void loadModel();
    void showItems();
    bool isCalm() const;

    AppData& data_;
    QPointer<Session> session_;
    Space space_;
    Actions actions_;
    double navigationInset_;
    double roomTop_;
    ItemsModel* model_ = nullptr;
    SpaceWorldView* room_ = nullptr;
    QWidget* bar_ = nullptr;
    QLabel* backText_ = nullptr;
    ElidedLabel* spaceText_ = nullptr;
    RoomBarButton* back_ = nullptr;
};
