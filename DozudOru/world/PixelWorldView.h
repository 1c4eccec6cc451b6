#pragma once

#include "DozudOru/world/PixelWorldFraming.h"
#include "DozudOru/world/RoundedPicture.h"
#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFutureWatcher>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <utility>

class Calendar;
class WindowStateWatch;
class AppData;
class AppPreferences;
class PixelFrameRenderer;
class PixelWorldControls;

// The user's islands as an animated pixel world: one island per space with
// its house and places, the mascot, the sky of the hour and the season.
// Frames are drawn off the UI thread by its renderer and shown scaled up
// with hard pixel edges. Frames run 20 a second while the application is
// active and the view shown; while motion is calm (the calm-motion root)
// the view looks twice a second whether its still frame changed (the hour's
// sky, an item falling due). While the view is hidden, its window minimised
// or the application not active, one fresh frame is drawn and then none
// until that changes.
//
// Input: a click picks a place, the mascot, the boat or another island; a
// sideways drag steps between islands (past either end the host is asked
// for the overview); a touchpad pinch, or the wheel with Ctrl held, moves
// the camera.
class PixelWorldView : public QWidget {
    Q_OBJECT
public:
    explicit PixelWorldView(QWidget* parent = nullptr);
    // With this renderer (tests, the gallery).
    PixelWorldView(std::unique_ptr<PixelFrameRenderer> renderer, QWidget* parent = nullptr);
    ~PixelWorldView() override;

    void setSpaces(const QList<Space>& spaces);
    const QList<Space>& spaces() const { return spaces_; }
    void setItems(const QList<Item>& items);
    // Items counted on the islands' areas besides those given (a screen
    // that only counts its unscheduled ones): space id → area → how many.
    // An area that is none of the island's counts on the house.
    void setUnlistedAreas(const QHash<QString, QHash<QString, qint64>>& areas);
    // Not limited here: every use limits it to the last island.
    void setCurrent(int current);
    int current() const { return current_; }
    void setOverview(bool overview);
    bool overview() const { return overview_; }
    void setCloseUp(bool closeUp);
    void setBottomInset(double inset);
    void setDistance(double distance);
    void setPinchToZoom(bool on) { pinchToZoom_ = on; }
    // Rounds the picture's corners (continuous, smooth edges) for a scene
    // that fills a rounded card; 0, the default, paints it square.
    void setCornerRadius(qreal radius);
    // The behaviour switches "nauryz", "calmWorld" and "lessMotion".
    void setPreferences(AppPreferences* preferences);
    // The application state the world shows: the lantern of a ready
    // on-device model, the goals' beacons and the habits' plants; also its
    // preferences.
    void setAppData(AppData* data);
    // The row of the island's name, habit plant, dots and places under the
    // scene.
    void setShowsControls(bool shows);
    PixelWorldControls* controls() const { return controls_; }
    // The clock the world is described at (tests, the gallery).
    void setNow(std::function<QDateTime()> now);

    // The camera in use: the one chosen by zooming, else the host's.
    double camera() const { return pinched_.value_or(distance_); }
    bool still() const;
    PixelWorldEngine::State engineState(const QDateTime& now) const;
    PixelWorldFraming::Frame frameFor(const QSizeF& size) const;
    // The part of the view the scene takes: all of it, less the controls.
    QSize sceneSize() const;
    // The focused island, limited to the list.
    int limitedCurrent() const;
    // +1 the next island, −1 the previous one.
    void step(int direction);
    // A pinch (a touchpad's, or the wheel with Ctrl held) at `magnification`,
    // the whole change since it began: the camera it began at divided by
    // it, kept within its limits. Counted from where it began, a pinch that
    // passes a limit and comes back returns there.
    void pinchChanged(double magnification);
    // The next pinch begins at the camera this one left.
    void pinchEnded();

    const QImage& image() const { return image_; }
    // Whether the frame clock is ticking.
    bool running() const { return timer_.isActive() || inFlight_; }
    // The wait before the next frame; none while parked or drawing.
    std::optional<int> pendingPeriodMs() const;
    // The wait between frames of an application active or not, a view
    // shown or not, its motion still or not; none: no next frame.
    static std::optional<int> framePeriodMs(bool active, bool shown, bool still);
    // Draws one frame now and waits for it (tests, the gallery); the frame
    // loop goes on from it.
    void renderNow();
    // With rounded corners the view is opaque everywhere but in its corners'
    // squares, where the window beneath shows through the rounding: the
    // window is then not painted again under every frame. The parent paints
    // those squares with its own painter through this: those of them that
    // `exposed` (in the parent's coordinates) reaches, or all of them.
    void paintCorners(QPainter& painter, const QRegion& exposed = {});
    // The part of the view it paints whole; empty when it paints none so.
    QRegion opaquePart() const { return opaque_; }
    // A click at a point of the widget, as the mouse gives it.
    void clickAt(const QPointF& point);
    // The mascot's own hint ("world.vovuvadoHint"), for a click on it that
    // nothing else answers.
    void showVovuvadoHint();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void currentChanged(int current);
    void overviewChanged(bool overview);
    // Stepped past the first or the last island.
    void overviewRequested();
    // An island was picked by a tap on it or by its dot, before the scene
    // moves there (a host may leave the overview for it first).
    void islandChosen(int index);
    void areaChosen(const Space& space, const QString& area);
    void vovuvadoClicked();
    void boatClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void restart();
    void tick();
    void frameReady();
    bool mayRun() const;
    void schedule();
    void act(const PixelScene::Hit& hit);
    void chooseIsland(int index);
    void showHabitHint();
    void updateAccessibleName();
    void refreshControls();
    void placeControls();
    void updateOpaquePart();
    // The frame at the painter's pixels, scaled whole when it is not yet.
    const QImage& scaledFrame(const QPainter& painter);
    // Brings the scaled frame up to a new frame that changed only `part`.
    void rescale(const QRegion& part);

    std::unique_ptr<PixelFrameRenderer> renderer_;
    // What the items give a frame: the focused island's marks and each
    // island's age. Kept until the items, the islands, the focus or the
    // calm switch change, an item falls due, or a minute passes (ages count
    // whole days), so that a frame does not walk every item again.
    struct ItemFacts {
        QDateTime from;
        QDateTime until;
        int island = -1;
        bool calm = false;
        QMap<QString, PixelScene::Mark> marks;
        QList<qint64> ages;
    };
    const ItemFacts& itemFacts(const QDateTime& now, int island, bool calm) const;
    // What the islands give a frame: each one's look, beacon and plant.
    // Kept until the islands, the goals or the habits change, so that a
    // frame does not resolve every island again.
    struct IslandFacts {
        QList<ResolvedIsland> islands;
        QList<std::optional<qint64>> beacons;
        QList<std::optional<QString>> sprouts;
    };
    const IslandFacts& islandFacts() const;
    // What the clock gives a frame: the sky of the hour, the season and
    // Halloween. They change only at whole minutes of the wall clock, so
    // they are kept for the minute (and the switches and zone they were
    // worked out for).
    struct ClockFacts {
        qint64 minute = 0;
        Qt::TimeSpec timeSpec = Qt::LocalTime;
        bool seasons = true;
        bool kazakh = false;
        QByteArray zone;
        PixelScene::Sky sky = PixelScene::Sky::day;
        QString season;
        bool halloween = false;
    };
    const ClockFacts& clockFacts(const QDateTime& now, bool seasons, bool kazakh, const Calendar& calendar) const;
    IslandAging::Thresholds agingFor(const QString& raw) const;

    QList<Space> spaces_;
    QList<Item> items_;
    QHash<QString, QHash<QString, qint64>> unlistedAreas_;
    mutable std::optional<ItemFacts> itemFacts_;
    mutable std::optional<IslandFacts> islandFacts_;
    mutable std::optional<ClockFacts> clockFacts_;
    mutable std::optional<std::pair<QString, IslandAging::Thresholds>> aging_;
    int current_ = 0;
    bool overview_ = false;
    bool closeUp_ = false;
    double bottomInset_ = 0;
    double distance_ = 1;
    qreal cornerRadius_ = 0;
    RoundedPicture rounded_;
    QRegion opaque_;
    // The frame shown at the window's pixels (rounded views): a frame
    // repaints only what it changed, and scaling that once here is far
    // cheaper than scaling the picture under each paint's clip.
    QImage scaled_;
    qint64 scaledFrom_ = 0;
    qint64 shownBefore_ = 0;
    bool pinchToZoom_ = true;
    std::optional<double> pinched_;
    // The camera the pinch under way began at.
    std::optional<double> pinchStart_;
    // The pinch under way: a touchpad's whole magnification so far, or the
    // wheel's notches turned with Ctrl held.
    double gestureMagnification_ = 1;
    std::optional<double> wheelNotches_;
    // A pause of the wheel ends its pinch, as lifting the fingers does.
    QTimer wheelPause_;
    QPointer<AppPreferences> preferences_;
    QPointer<AppData> data_;
    bool showsControls_ = false;
    PixelWorldControls* controls_ = nullptr;
    std::function<QDateTime()> now_;

    QImage image_;
    QElapsedTimer started_;
    double lastT_ = -1;
    double zoom_ = 0;
    bool zoomed_ = false;
    // A frame asked for before the last restart is dropped.
    quint64 generation_ = 0;
    // A start's restart waits for its first frame to be on screen.
    bool restartHeld_ = false;
    // What the last frame asked for showed, for a still view to skip its twin.
    std::optional<PixelWorldEngine::State> drawn_;
    PixelWorldFraming::Frame drawnFrame_;
    quint64 asked_ = 0;
    bool wasActive_ = false;
    QTimer timer_;
    QFutureWatcher<QImage> watcher_;
    // From asking for a frame until it is taken: the watcher's future may
    // have finished while its signal still waits in the queue.
    bool inFlight_ = false;
    WindowStateWatch* windowWatch_ = nullptr;

    std::optional<QPointF> pressed_;
    bool dragging_ = false;
};
