#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"
#include "ZazorWorld/painter/WorldPainter.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class RoomComposer;
class RoomEditorPanel;
class RoomFurnishButton;
class Session;
class SheetHost;
class SpaceRoomScene;
class SpaceWorldModel;
class SpringValue;

// One space shown as a room: the room picture across the view's width with
// the space's open items and its dwellers, the composer card at the bottom
// and the sheets a tap on a dweller opens (the user's status, a person, a
// member's tasks). While it is on screen its model runs the room's tasks.
// Who may manage the room finds "Furnish" in its top trailing corner: it
// opens the editor panel at the bottom (it rises and fades in as the room
// shrinks above it, on a spring, and sinks back on Done; with motion
// reduced both happen at once), the room fits above it, and the
// pieces are picked, carried, turned and removed there, each change saved
// at once; a failed save drops the view's changes and the room falls back
// to the stored one, with a tap as its only sign.
class SpaceWorldView : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        Space space;
        QList<Item> items;
        bool isCalm = false;
        std::function<void(const Item&)> onOpen;
        std::function<void(const Space&)> onSpaceChanged;
        std::function<void(const QString&)> onAdd;
        // Shown over the island world rather than in the items screen.
        bool inWorld = false;
        double navigationInset = 0;
        double roomTop = 0;
    };

    SpaceWorldView(Inputs inputs, AppData& data, Session* session = nullptr, QWidget* parent = nullptr);
    ~SpaceWorldView() override;

    SpaceWorldModel& model() const { return *model_; }
    SpaceRoomScene* scene() const { return scene_; }
    RoomEditorPanel* editorPanel() const { return panel_; }
    RoomFurnishButton* furnishButton() const { return furnish_; }
    SpringValue& editMotion() const { return *motion_; }
    void setSpace(const Space& space);
    void setItems(const QList<Item>& items);
    void setCalm(bool calm);
    // Where the room begins in the world, when the host's size changed.
    void setRoomTop(double roomTop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    void buildSheets(Session* session);
    // The furnish button, the editor panel and the composer, as the
    // editing state has them.
    void followEditing();
    void showPanel();
    // The panel and the room where the motion stands; the panel goes once
    // it has sunk.
    void followMotion();
    bool mayAnimate() const;
    WorldPainter::Palette roomPaint() const;

    Inputs inputs_;
    AppData& data_;
    // The application state outlives the view in the program, not always in tests.
    QPointer<AppData> alive_;
    SpaceWorldModel* model_;
    SpaceRoomScene* scene_;
    RoomComposer* composer_;
    RoomFurnishButton* furnish_;
    RoomEditorPanel* panel_ = nullptr;
    SpringValue* motion_;
    double editorHeight_ = 220;
    // Which of the editing layers are shown (see followEditing), -1 before the first.
    int layout_ = -1;
};
