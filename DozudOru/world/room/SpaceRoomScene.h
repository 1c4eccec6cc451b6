#pragma once

#include "DozudOru/world/room/RoomDweller.h"
#include "ZazorKit/scene/RoomKit.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/PressableCells.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QPointF>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtCore/QEasingCurve>
#include <QtWidgets/QWidget>

#include <optional>

class SpaceWorldModel;
class WindowStateWatch;
class WorldPainter;
struct Item;

// The picture of a space's room at the room scale: the room with its
// furniture and the items standing among it in depth order, the dwellers
// over it, and the items' press targets over those. A tap opens an item or
// a dweller; a drag of 6 points or more moves it. Screen readers find each
// dweller and each item as a button named by its label, which their press
// opens. While the room is furnished only its pieces answer: a press picks
// the piece under it and a drag carries it by whole cells; Tab picks the
// next piece. Turning and removing a piece are the furnishing panel's.
class SpaceRoomScene : public QWidget, public PressableCells {
    Q_OBJECT
public:
    explicit SpaceRoomScene(SpaceWorldModel& model, QWidget* parent = nullptr);

    double scale() const { return scale_; }
    void setScale(double scale);
    // Where a dweller is drawn now (it may still be walking there), in cells.
    QPointF shownSpot(const QString& dwellerId) const;
    // The view point of an item's press target and of a dweller's feet.
    std::optional<QPointF> itemTarget(const QString& itemId) const;
    QPointF dwellerPoint(const QString& dwellerId) const;

    void dwellerTapped(const RoomDweller& dweller);
    // While the figures move: the moment of their clock, in milliseconds
    // (FigureArt); none while they are drawn still. In the pixel look the
    // sprites move unless the program calms its motion, in the drawn look
    // the props of presence modes unless the desktop reduces motion; only
    // while the room is on screen and not furnished.
    std::optional<qint64> spriteMs() const { return spriteMs_; }
    // Where a dweller's figure (shadow and badges included) is drawn now.
    QRect dwellerRect(const QString& dwellerId) const;

    // Each dweller and each item as a button for screen readers.
    QAccessible::Role cellsRole() const override { return QAccessible::Pane; }
    int cellCount() const override;
    QString cellLabel(int index) const override;
    QRectF cellArea(int index) const override;
    bool cellContains(int index, QPointF point) const override;
    void pressCell(int index) override;

Q_SIGNALS:
    void dwellerOpened(const RoomDweller& dweller);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Motion {
        QPointF from;
        QPointF to;
        qint64 start = 0;
        qint64 duration = 0;
        QEasingCurve curve;
    };
    struct Hit {
        bool isItem = false;
        QString id;
    };

    void follow();
    void tick();
    // Starts the figures' clock or stops it, as the figures may move or not.
    void followSprites();
    bool figuresMove() const;
    // The clock's time now, its step and the moment of a time: in the pixel
    // look from when the figures started to move, in the drawn look since
    // 2001.
    qint64 clockNow() const;
    qint64 framePeriod() const;
    qint64 moment(qint64 now) const;
    // A step of the figures' clock: repaints the figures whose pose it
    // changed, where each was drawn and where it is drawn now.
    void spriteTick();
    QPointF motionPoint(const Motion& motion, qint64 now) const;
    double rock(const QString& dwellerId) const;
    std::optional<Hit> hitAt(QPointF point) const;
    std::optional<Item> itemById(const QString& id) const;
    std::optional<RoomDweller> dwellerById(const QString& id) const;
    void dragTo(const Hit& hit, QPointF point);
    void open(const Hit& hit);
    // What a press can open, bottom first: the dwellers, then the items.
    QList<Hit> targets() const;
    // Screen readers learn when the targets came, went or changed order.
    void tellTargets();
    // The item's figure drawn once at the scene's scale and reused while its
    // look, the scale and the appearance stay.
    const QImage& itemSprite(const Item& item, const QDateTime& now) const;
    // Floor, walls and rugs, drawn once for the room, scale and appearance.
    const QImage& backdrop(const WorldPainter& world, const RoomKit::Room& room, const ZazorTokens::ModuleColors& colours) const;
    void paintRoom(QPainter& painter) const;
    // The dweller's figure with its shadow and badges, drawn once for its
    // look, the scale and the appearance.
    QImage dwellerSprite(const RoomDweller& dweller, bool held, qint64 pose) const;
    qint64 poseOf(const RoomDweller& dweller) const;
    qint64 poseAt(const RoomDweller& dweller, std::optional<qint64> t) const;
    // The sprite clock's first frame, a second ahead at most, at which a
    // dweller's sprite changes.
    qint64 nextPoseMs() const;
    void paintDwellers(QPainter& painter) const;
    // While the room is furnished the pointer moves its pieces.
    void takePiece(QPointF point);
    void leftPress(QMouseEvent* event);
    void movePiece(QMouseEvent* event);
    bool cyclePieces(bool next);

    SpaceWorldModel& model_;
    double scale_ = 1;
    // The stored pixel look, followed as it changes: dwellers are drawn
    // many times a second.
    bool pixel_ = false;
    QHash<QString, Motion> motions_;
    // The dweller held at the model's last change.
    std::optional<QString> lastHeld_;
    QElapsedTimer clock_;
    QTimer frames_;
    QElapsedTimer spriteClock_;
    QTimer spriteFrames_;
    std::optional<qint64> spriteMs_;
    WindowStateWatch* windowWatch_ = nullptr;
    // What each dweller's last paint showed, and where.
    struct Painted {
        QRect rect;
        qint64 pose = 0;
    };
    mutable QHash<QString, Painted> painted_;
    std::optional<Hit> pressed_;
    QPointF pressPoint_;
    bool dragging_ = false;
    std::optional<QPointF> pieceGrab_;
    std::optional<QStringList> toldTargets_;
    mutable QHash<QString, QImage> sprites_;
    struct DwellerSprite {
        RoomDweller dweller;
        bool held = false;
        qint64 pose = 0;
        QString look;
        QImage image;
    };
    mutable QHash<QString, DwellerSprite> dwellerSprites_;
    mutable QImage backdrop_;
    mutable QString backdropKey_;
    mutable RoomKit::Room backdropRoom_;
    // The room with its pieces and items, as the dwellers stand on it: a
    // step of their sprites redraws them over it without drawing the room.
    struct RoomLayerKey {
        qint64 backdrop = 0;
        QList<std::pair<qint64, QRectF>> items;
        QRgb vivid = 0;
        QRgb ink = 0;
        QSize size;

        bool operator==(const RoomLayerKey&) const = default;
    };
    mutable QImage roomLayer_;
    mutable RoomLayerKey roomLayerKey_;
};
