#pragma once

#include "DozudOru/spaces/districts/MapDistrict.h"
#include "DozudOru/world/map/SpacesMapCamera.h"
#include "DozudOru/world/map/SpacesMapScene.h"
#include "DozudOru/world/map/SpacesMapTargets.h"
#include "ZazorKit/tasks/Guide.h"
#include "design-system/PaintedTexts.h"
#include "design-system/ui/PressableCells.h"
#include "design-system/ui/SpringMotion.h"
#include "api/records/MapBounds.h"
#include "api/records/SpaceMapSpot.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include <functional>

class SpringValue;

class WindowStateWatch;
class QMessageBox;

// The map of all spaces: districts of a small isometric city with their
// houses, free plots, residents and boards, the city's roads and traffic,
// clouds and the day's tint. Drag pans, the wheel and a pinch zoom about
// the pointer. A click on a house glides into its room, on a free plot
// asks for a new island there, on an edge grows the district; pressing a
// house for a moment picks it up to carry it to another cell, and putting
// it back raises it with two arrows that turn it; a click beside it lowers
// a raised house. Tab and Shift+Tab walk through every place that takes a
// click, Space presses the one in focus; screen readers see the same
// places as buttons.
//
// Moves only while it is shown, its window is not minimised and motion is
// allowed; the map takes no input while a room is open or the camera
// glides.
class SpacesMapView : public QWidget, public PressableCells {
    Q_OBJECT
public:
    struct Guide {
        std::optional<::Guide::Attention> attention;
    };

    explicit SpacesMapView(QWidget* parent = nullptr);
    ~SpacesMapView() override;

    void setDistricts(QList<MapDistrict> districts);
    void setCounts(QHash<QString, int> counts);
    void setGuide(std::optional<Guide> guide);
    // The open room; clearing it glides back to the camera from before.
    void setInside(std::optional<Space> inside);
    const std::optional<Space>& inside() const { return inside_; }
    void setRoomTop(double top);
    // Without them residents take no clicks and lands do not change.
    void setResidentsEnabled(bool enabled);
    void setLandEnabled(bool enabled);
    void setNow(std::function<QDateTime()> now);

    const SpacesMapScene& scene() const { return scene_; }
    MapCamera camera() const;
    const SpacesMapCamera& cameraState() const { return camera_; }
    QList<SpacesMapTargets::Target> targets() const;
    // The target the keyboard is on, as an index into targets().
    std::optional<qsizetype> focusedTarget() const;
    void focusTarget(qsizetype index);
    // Does what a click on the target does.
    void pressTarget(qsizetype index);
    // Screen readers see the map as a pane of its targets: each a button
    // named as it is labelled, pressed as a click presses it and focused
    // as the keyboard moves onto it.
    QAccessible::Role cellsRole() const override { return QAccessible::Pane; }
    int cellCount() const override;
    QString cellLabel(int index) const override;
    QRectF cellArea(int index) const override;
    bool cellContains(int index, QPointF point) const override;
    void pressCell(int index) override { pressTarget(index); }
    std::optional<int> keyboardCell() const override;
    bool cellsTakeFocus() const override { return true; }
    void focusCell(int index) override { focusTarget(index); }
    QMessageBox* shrinkQuestion() const;
    // Raises a house for turning, as putting it back on its cell does.
    void raiseSpace(const QString& districtKey, const QString& spaceId);
    bool justMoved() const { return justMoved_; }
    // Whether frames are scheduled.
    bool running() const { return frames_.isActive(); }
    std::optional<QString> limitHit() const { return limitHit_; }
    // Long presses in milliseconds.
    static constexpr int pressMs = 300;
    static constexpr int reshapePressMs = 520;
    // Whether a press still waits to become a long press.
    bool holdPending() const { return hold_.isActive(); }
    // The still layers never hold more pixels; a larger view shows them
    // scaled up.
    static constexpr qint64 stillPixels = 2560 * 1600;
    QSize stillSize() const { return still_.map.size(); }
    // While the camera moves (a drag, a zoom, a glide) the still layers are
    // shown moved and scaled with it, and drawn again at it once it has
    // stood still this long; 0 draws them again at every step.
    static constexpr int settleMs = 160;
    void setSettleMs(int ms) { settleMs_ = ms; }
    // The camera the still layers were last drawn at.
    MapCamera stillCamera() const { return still_.camera; }
    // What the map's clocks move (the clouds, the cars and walkers, the task
    // flags, the pixel residents' steps): each piece where it paints, in view
    // pixels, and which picture of it. A frame of the traffic repaints the
    // pieces that changed, over the still layers, and comes only once one
    // changes.
    struct Piece {
        QRect rect;
        qint64 pose = 0;
        bool operator==(const Piece&) const = default;
    };
    // The pieces `ahead` seconds after the scene's moment.
    QList<Piece> pieces(double ahead = 0) const;
    // What the last frame of the clocks asked to repaint.
    const QRegion& lastRepaint() const { return lastRepaint_; }
    // How far the raised space's turn arrows and hint are in, 0 to 1: they
    // come on a spring when a space is put back in its place, and leave on
    // another when it is lowered (tests hold and move its clock).
    SpringValue& raisedFade() const { return *raisedFade_; }

Q_SIGNALS:
    void insideChanged(const std::optional<Space>& inside);
    void residentChosen(const QString& districtKey, const MapResident& resident);
    void addRequested(const QString& districtKey, const SpaceMapSpot& spot);
    void moveRequested(const Space& space, const SpaceMapSpot& spot);
    void landRequested(const QString& districtKey, const MapBounds& land);
    void guideOpened();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Press {
        QPointF at;
        std::optional<SpacesMapTargets::Target> target;
        bool held = false;
        bool panning = false;
    };

    double now() const;
    bool reduceMotion() const;
    bool mayRun() const;
    static bool active();
    bool takesInput() const;
    void refreshScene();
    void fit();
    void schedule();
    void tick();
    // A frame that repaints the whole view: the camera or a house in hand
    // moves, or the limit hint fades.
    bool wholeFrames() const;
    // Asks to repaint the pieces that changed since they were last painted.
    void repaintPieces();
    // Frames until a piece changes; a second's worth at most.
    int framesToChange() const;

    void tap(const SpacesMapTargets::Target& target);
    void held();
    void carry(const SpacesMapTargets::Target& target, QPointF at);
    void drop();
    void openRoom(const SpacesMapTargets::Target& target);
    void turn(int delta);
    void grow(const SpacesMapTargets::Target& target);
    void proposeShrink(const SpacesMapTargets::Target& target);
    void askShrink();
    void lowerRaised();
    // Sets `raised` and brings its arrows and hint in or out on `spring`.
    void setRaised(std::optional<SpacesMapScene::Raised> raised, std::optional<SpringMotion> spring);
    // Pans a target the keyboard reached into sight and tells screen readers.
    void revealFocus();
    // Pans the map so that a rectangle of the view is in sight.
    void reveal(const QRectF& target);
    void paintFocus(QPainter& painter) const;
    // Draws a kept layer where it is shown, within `only` when given.
    void drawKept(QPainter& painter, const QRectF& kept, const QImage& layer, const QRegion* only);
    double limitOpacity() const;
    void paintOverlays(QPainter& painter, const MapCamera& camera, PaintedTexts::List* texts);
    // The layers that stand still between frames, drawn again when the
    // size or what they show changes, and when the camera has moved and
    // settled.
    void keepStill(const MapCamera& camera, qreal ratio);
    // A step of a drag, zoom or glide: the still layers wait for the end.
    void cameraStepped();
    void refreshStill(const MapCamera& camera, qreal ratio);
    // Where the still layers land under the camera.
    QRectF stillRect(const MapCamera& camera) const;

    QList<MapDistrict> districts_;
    QHash<QString, int> counts_;
    std::optional<Guide> guide_;
    std::optional<Space> inside_;
    double roomTop_ = 0;
    bool residents_ = false;
    bool land_ = false;
    std::function<QDateTime()> now_;

    SpacesMapScene scene_;
    SpacesMapCamera camera_;
    std::optional<SpacesMapScene::Carried> carried_;
    std::optional<SpacesMapScene::Raised> raised_;
    SpringValue* raisedFade_;
    // Where the arrows of a space lowered stood, while they leave.
    std::optional<SpacesMapScene::RaisedSpot> leavingSpot_;
    std::optional<QString> landed_;
    bool justMoved_ = false;
    struct Shrinking {
        QString districtKey;
        MapBounds land;
    };
    std::optional<Shrinking> shrinking_;
    std::optional<QString> limitHit_;
    // When the limit toast last came or began to go, in seconds of now();
    // it fades in and out over a fifth of a second.
    double limitChanged_ = -1;
    std::optional<Press> press_;
    std::optional<SpacesMapTargets::Target> focused_;
    // The space in hand as it was picked up: a drop moves it even when it
    // has left its district meanwhile.
    std::optional<Space> carriedSpace_;
    // A live pinch of the touchpad.
    std::optional<QPointF> pinchAnchor_;
    double pinch_ = 1;

    struct Still {
        QImage ground;
        QImage map;
        MapCamera camera;
        QSize size;
        qreal ratio = 0;
        quint64 revision = 0;
        // Their texts, in view points at their camera.
        PaintedTexts::List texts;
    };
    Still still_;
    // Runs from each step of a moving camera until it has stood still.
    QTimer settle_;
    int settleMs_ = settleMs;
    // Raised whenever what the still layers show changes.
    quint64 stillRevision_ = 1;

    // The pieces as the view last showed them.
    QList<Piece> painted_;
    QRegion lastRepaint_;

    QElapsedTimer clock_;
    // The pixel figures' own clock, from when they last started to move.
    QElapsedTimer spriteClock_;
    QTimer frames_;
    // The stored pixel look, followed as it changes: the scene is made
    // again at every frame.
    bool pixelLook_ = false;
    QTimer hold_;
    QPointer<QMessageBox> question_;
    WindowStateWatch* windowWatch_ = nullptr;
};
