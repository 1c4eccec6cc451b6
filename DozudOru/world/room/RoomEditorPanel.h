#pragma once

#include "ZazorWorld/painter/WorldPainter.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class HorizontalStrip;
class QLabel;
class QPainterPath;
class RoomPieceTile;
class RoomSymbolButton;
class RoomToneSwatch;
class ZazorSegmentedControl;

// The card at the bottom of a room being furnished. Its "Furniture" page is
// a sideways catalogue of every kind of piece, each tile drawn as it will
// stand in the room; its "Finish" page two rows of floor and wall swatches.
// The header switches the page, turns the picked piece left or right,
// removes it, and leaves furnishing; a caption under the page says what to
// do next.
//
// The panel owns no room: it shows the room, colours and picked piece its
// host hands it and reports every tap through one of its actions, once per
// tap and at once; the host changes the room, saves it and hands the panel
// the new one. Its only state is the page, which starts at "Furniture"
// every time the panel is shown anew.
//
// In a host, the card's blurred shadow is cast on the host under the panel,
// out past the panel's own rectangle (above the card too) without taking
// the pointer from the room there; on its own the panel draws the shadow
// inside its margins.
class RoomEditorPanel : public QWidget {
    Q_OBJECT
public:
    enum class Tab { pieces, finish };

    struct Actions {
        std::function<void(RoomKit::PieceKind)> onAdd;
        std::function<void(int)> onTurn;
        std::function<void()> onRemove;
        std::function<void(RoomKit::FloorTone)> onFloor;
        std::function<void(RoomKit::WallTone)> onWalls;
        std::function<void()> onDone;
    };

    RoomEditorPanel(RoomKit::Room room, WorldPainter::Palette paint, std::optional<QString> picked, Actions actions,
                    QWidget* parent = nullptr);
    ~RoomEditorPanel() override;

    const RoomKit::Room& room() const { return room_; }
    void setRoom(const RoomKit::Room& room);
    void setPaint(const WorldPainter::Palette& paint);
    const std::optional<QString>& picked() const { return picked_; }
    void setPicked(const std::optional<QString>& picked);
    Tab tab() const { return tab_; }
    void setTab(Tab tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildPieces();
    QWidget* buildFinish();
    void refresh();
    void retranslate();
    // The card inside the panel's outer margin.
    QRectF card() const;
    QPainterPath cardPath() const;

    RoomKit::Room room_;
    WorldPainter::Palette paint_;
    std::optional<QString> picked_;
    Actions actions_;
    Tab tab_ = Tab::pieces;

    ZazorSegmentedControl* pages_ = nullptr;
    QWidget* piecesPage_ = nullptr;
    QWidget* finishPage_ = nullptr;
    QList<RoomSymbolButton*> pieceButtons_;
    RoomSymbolButton* done_ = nullptr;
    QList<RoomPieceTile*> tiles_;
    QList<RoomToneSwatch*> floorSwatches_;
    QList<RoomToneSwatch*> wallSwatches_;
    QLabel* floorLabel_ = nullptr;
    QLabel* wallLabel_ = nullptr;
    QLabel* caption_ = nullptr;
    // Casts the card's shadow on the host, under the panel.
    QPointer<QWidget> shadow_;
};
