/*
 * Shows the spaces map and turns pointer, wheel, pinch, keyboard and accessibility input into
 * camera moves and signals. Setters store what the owner gives, refreshScene() gathers it with the
 * clock and the palette into scene_, and painting and hit-testing both read that scene through
 * camera(). schedule() arms a single-shot timer whose tick() advances the camera, refreshes the
 * scene, asks for a repaint and arms it again. The still layers are kept as images between the
 * moving ones. Moves, turns and land changes are just requested by signal; the districts change
 * when the owner calls setDistricts().
 */
#include "DozudOru/world/map/SpacesMapView.h"

#include "DozudOru/main/Haptics.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/FigureArt.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/WindowStateWatch.h"
#include "DozudOru/world/map/SpacesMapPainter.h"
#include "DozudOru/world/map/SpacesMapRules.h"
#include "ZazorWorld/painter/CityPainter.h"
#include "DozudOru/world/map/SpacesMapOverlays.h"
#include "design-system/Appearance.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/PressableCellsAccessible.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Guide.h"
#include "l10n/generated/Room.h"
#include "l10n/generated/Spaces.h"

#include <QtGui/QAccessible>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>

namespace spaces_map_view {

// About 30 frames a second for the moving layers; a camera glide runs at 16 ms instead.
constexpr int frameMs = 33;
// A space put back in its place rises on a spring without overshoot, and a
// raised one is lowered on a softer one.
constexpr SpringMotion raiseSpring{0.3, 1.0};
constexpr SpringMotion lowerSpring{0.5, 0.85};
// For this long after a drop, taps on houses and free plots do nothing, so that putting a house
// down does not also open a room.
constexpr int justMovedMs = 500;
constexpr int landedMs = 700;
// How long the hint about the land's limit stays after a tap, before it fades out over limitFadeS.
constexpr int limitMs = 2600;
constexpr double limitFadeS = 0.2;
// A press that moves further is a drag of the map, not a click.
constexpr double dragStart = 10;

// Built once, at the first call; scene_.t counts seconds from it.
const QDateTime& reference()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

// Screen readers learn that the places that take a click changed.
void tellPlacesChanged(QWidget* map)
{
    QAccessibleEvent event(map, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

} // namespace spaces_map_view

SpacesMapView::SpacesMapView(QWidget* parent)
    : QWidget(parent), now_([] { return QDateTime::currentDateTime(); }),
      raisedFade_(new SpringValue(spaces_map_view::raiseSpring, 0, this))
{
    connect(raisedFade_, &SpringValue::moved, this, qOverload<>(&QWidget::update));
    // The fade also lands after raising. The spot kept for the leaving arrows may go only once
    // nothing is raised.
    connect(raisedFade_, &SpringValue::landed, this, [this] {
        if (!raised_)
            leavingSpot_.reset();
    });
    // Frames stop while the window is minimised, and the figures' clock.
    windowWatch_ = new WindowStateWatch(*this, [this] {
        // refreshScene() first: it drops the sprite moment when the window is minimised, and
        // schedule() then stops or restarts the timer.
        refreshScene();
        schedule();
    });
    PressableCellsAccessible::install();
    setObjectName(QStringLiteral("spaces.map"));
    setAccessibleName(L10n::Spaces::Map::title());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    // Qt no longer clears the widget before painting, so paintEvent() must cover the region it is
    // asked for itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 160);
    grabGesture(Qt::PinchGesture);
    clock_.start();
    // Single shot, because the wait until the next frame is chosen anew after each tick.
    frames_.setSingleShot(true);
    connect(&frames_, &QTimer::timeout, this, &SpacesMapView::tick);
    // Shared by the changes that can start or stop motion. The scene must be refreshed before
    // schedule(), which reads it to choose the interval.
    const auto follow = [this] {
        refreshScene();
        schedule();
        update();
    };
    connect(qApp, &QGuiApplication::applicationStateChanged, this, follow);
    Motion::followChanges(this, follow);
    CalmMotionRoot::follow(this, follow);
    pixelLook_ = PixelWorldSetting::enabled();
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, [this, follow](bool on) {
        pixelLook_ = on;
        follow();
    });
    hold_.setSingleShot(true);
    connect(&hold_, &QTimer::timeout, this, &SpacesMapView::held);
    // When the camera has rested, one repaint lets keepStill() draw the still layers sharp for the
    // final camera.
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    refreshScene();
}

SpacesMapView::~SpacesMapView() = default;

void SpacesMapView::setDistricts(QList<MapDistrict> districts)
{
    // The scene comes first, as fit() frames the box and the home computed from the new districts.
    districts_ = std::move(districts);
    refreshScene();
    fit();
    update();
}

void SpacesMapView::setCounts(QHash<QString, int> counts)
{
    counts_ = std::move(counts);
    refreshScene();
    update();
}

void SpacesMapView::setGuide(std::optional<Guide> guide)
{
    guide_ = guide;
    update();
}

void SpacesMapView::setInside(std::optional<Space> inside)
{
    // Both flags compare the old room with the new one and so must be taken before inside_ is
    // overwritten. A space with the same id only refreshes the data and frames nothing.
    const bool closed = inside_ && !inside;
    const bool opened = inside && (!inside_ || inside_->id != inside->id);
    inside_ = std::move(inside);
    refreshScene();
    if (closed) {
        camera_.roomClosed(now());
        schedule();
    }
    // A room opened from outside the map is framed at once.
    if (opened && !camera_.gliding())
        fit();
    update();
}

void SpacesMapView::setRoomTop(double top)
{
    if (top == roomTop_)
        return;
    roomTop_ = top;
    fit();
}

void SpacesMapView::setResidentsEnabled(bool enabled)
{
    // Decides just whether targets() lists the residents.
    residents_ = enabled;
}

void SpacesMapView::setLandEnabled(bool enabled)
{
    land_ = enabled;
    refreshScene();
    update();
}

void SpacesMapView::setNow(std::function<QDateTime()> now)
{
    now_ = std::move(now);
    refreshScene();
    update();
}

double SpacesMapView::now() const
{
    // Seconds since the constructor started clock_. Camera moves and the hint's fade are timed
    // with it, while the sky, the traffic and the hour follow the replaceable now_.
    return double(clock_.elapsed()) / 1000.0;
}

bool SpacesMapView::reduceMotion() const
{
    return Motion::reduceMotion();
}

bool SpacesMapView::mayRun() const
{
    const QWidget* top = window();
    // A minimised window can still count as visible in Qt, so it is tested separately.
    return isVisible() && !(top && top->isMinimized());
}

bool SpacesMapView::active()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool SpacesMapView::takesInput() const
{
    // No clicks while a room is open, nor while the camera glides, when the places move away under
    // the pointer.
    return !inside_ && !camera_.gliding();
}

MapCamera SpacesMapView::camera() const
{
    return camera_.camera(size(), scene_.box);
}

QList<SpacesMapTargets::Target> SpacesMapView::targets() const
{
    // Built afresh at each call from the current camera and scene. Indexes into this list are also
    // the child indexes for screen readers, so code that passes an index on must not reorder it.
    QList<SpacesMapTargets::Target> out =
        SpacesMapTargets::targets(camera(), scene_, {residents_, guide_.has_value()});
    for (SpacesMapTargets::Target& t : out)
        if (t.kind == SpacesMapTargets::Target::Kind::guide)
            t.label = L10n::Guide::open();
    return out;
}

std::optional<qsizetype> SpacesMapView::focusedTarget() const
{
    if (!focused_)
        return std::nullopt;
    const QList<SpacesMapTargets::Target> all = targets();
    // focused_ is a copy taken when the place was focused, with a rectangle that may be outdated.
    // Searching by identity finds where the place is now, or nothing if it has gone.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all.at(i).sameAs(*focused_))
            return i;
    return std::nullopt;
}

void SpacesMapView::focusTarget(qsizetype index)
{
    const QList<SpacesMapTargets::Target> all = targets();
    if (index < 0 || index >= all.size())
        return;
    // Set before the focus is taken: setFocus() runs focusInEvent(), and the reason given there is
    // not a Tab, so the chosen place is kept.
    focused_ = all.at(index);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    revealFocus();
}

void SpacesMapView::pressTarget(qsizetype index)
{
    const QList<SpacesMapTargets::Target> all = targets();
    // Also reached from the screen reader's press action, which does not pass through the mouse
    // handlers, so the input rule and the range are checked here too.
    if (takesInput() && index >= 0 && index < all.size())
        tap(all.at(index));
}

void SpacesMapView::revealFocus()
{
    update();
    const std::optional<qsizetype> at = focusedTarget();
    if (!at)
        return;
    // The index stays right after the pan, since a pan moves the places without changing their
    // order.
    reveal(targets().at(*at).rect);
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(int(*at));
    QAccessible::updateAccessibility(&event);
}

void SpacesMapView::reveal(const QRectF& target)
{
    const double margin = Theme::Space::xl;
    const QRectF room = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    const auto into = [](double low, double high, double from, double to) {
        // The distance that brings a span into the room. With a room from 20 to 380, a span from
        // 390 to 430 gives -50 and one starting at -10 gives 30. A span sticking out on both sides
        // is aligned to its start.
        return low < from ? from - low : high > to ? to - high : 0.0;
    };
    const QSizeF shift(into(target.left(), target.right(), room.left(), room.right()),
                       into(target.top(), target.bottom(), room.top(), room.bottom()));
    if (!shift.isNull()) {
        // Handed over as a finished drag, so the camera treats it like a pan made by hand.
        camera_.panEnded(shift, size(), scene_.box, now());
        cameraStepped();
        schedule();
    }
}

// Must run after a change to any member it copies; painting and targets read scene_, not those
// members. It asks for no repaint, which is left to the caller.
void SpacesMapView::refreshScene()
{
    const bool sameDistricts = scene_.districts == districts_;
    // The layout is computed again only for changed districts. Otherwise the old scene is copied
    // and its passing states are overwritten below.
    SpacesMapScene scene = sameDistricts ? scene_ : SpacesMapScene::make(districts_);
    scene.counts = counts_;
    scene.insideId = inside_ ? std::optional(inside_->id) : std::nullopt;
    scene.carried = carried_;
    scene.raised = raised_;
    scene.landed = landed_;
    scene.hasOnLand = land_;
    scene.reduceMotion = reduceMotion();
    scene.pixelLook = pixelLook_;
    // The pixel figures move with the map's traffic unless the program calms
    // its motion (the map's own motion follows the desktop's setting alone);
    // their clock starts from zero whenever they start to move.
    if (pixelLook_ && mayRun() && active() && !CalmMotionRoot::calmFor(nullptr)) {
        // scene_ is still the previous scene here, so an empty spriteMs means that the figures
        // stood still until now.
        if (!scene_.spriteMs)
            spriteClock_.start();
        scene.spriteMs = FigureArt::moment(spriteClock_.elapsed());
    } else {
        scene.spriteMs.reset();
    }
    scene.scheme = Appearance::schemeOf(palette());
    // Read once, so that the hour and the seconds belong to the same moment. The hour is local,
    // while the seconds are counted in UTC.
    const QDateTime at = now_();
    scene.hour = at.time().hour();
    scene.t = double(spaces_map_view::reference().msecsTo(at.toUTC())) / 1000.0;
    // Only what the ground and the districts show redraws them.
    if (scene.districts != scene_.districts || scene.insideId != scene_.insideId || scene.carried != scene_.carried
        || scene.raised != scene_.raised || scene.hasOnLand != scene_.hasOnLand || scene.scheme != scene_.scheme
        || scene.hour != scene_.hour || scene.pixelLook != scene_.pixelLook
        || scene.spriteMs.has_value() != scene_.spriteMs.has_value())
        ++stillRevision_;
    // Carrying is left out: the places stay the same ones while a house is in hand, and screen
    // readers are not told of each cell passed.
    const bool placesChanged = scene.districts != scene_.districts || scene.insideId != scene_.insideId
                               || scene.raised != scene_.raised || scene.hasOnLand != scene_.hasOnLand;
    // The new scene must be in place before the notice, because a screen reader may ask for the
    // places at once.
    scene_ = std::move(scene);
    if (placesChanged)
        spaces_map_view::tellPlacesChanged(this);
    camera_.setReduceMotion(scene_.reduceMotion);
}

void SpacesMapView::fit()
{
    SpacesMapCamera::Fit fit{size(), scene_.box, scene_.home(), roomTop_, inside_.has_value(), std::nullopt};
    if (inside_) {
        // Looks for the open room's plot corner; the outer loop ends as soon as a slot is found.
        for (qsizetype i = 0; i < scene_.districts.size() && !fit.insideSlot; ++i) {
            const QList<Space>& spaces = scene_.districts.at(i).spaces;
            for (qsizetype k = 0; k < spaces.size(); ++k) {
                if (spaces.at(k).id != inside_->id)
                    continue;
                const WorldMap::DistrictLayout& layout = scene_.layouts.at(i);
                // A layout short of cells frames nothing.
                if (k < layout.cells.size())
                    fit.insideSlot = SpacesMapRules::corner(layout, layout.cells.at(k));
                break;
            }
        }
    }
    // The room is closed in the scene before listeners hear of it. A listener that answers with
    // setInside(std::nullopt) then changes nothing, as inside_ is already empty. The second call
    // frames the map without a room.
    if (camera_.fitTo(fit) == SpacesMapCamera::FitResult::roomGone) {
        inside_.reset();
        refreshScene();
        Q_EMIT insideChanged(inside_);
        fit.inside = false;
        camera_.fitTo(fit);
    }
    update();
}

void SpacesMapView::schedule()
{
    if (!mayRun()) {
        frames_.stop();
        return;
    }
    // The sky, the traffic and the markers move while the desktop allows
    // motion, the program in front or not; a house in hand always does.
    const bool moving = !reduceMotion() || carried_ || landed_;
    // A glide restarts the timer at the short interval even if a longer wait is running. Otherwise
    // a running timer is left alone, so that frequent calls do not keep pushing the next frame
    // away. If the next visible change is 3 frames off, the wait is 99 ms.
    if (camera_.gliding())
        frames_.start(16);
    else if (moving && !frames_.isActive())
        frames_.start(spaces_map_view::frameMs * (wholeFrames() ? 1 : framesToChange()));
}

void SpacesMapView::tick()
{
    // Before advance(), which may end the glide: its last step must also start the settling time.
    if (camera_.gliding())
        cameraStepped();
    camera_.advance(now());
    refreshScene();
    if (wholeFrames())
        update();
    else
        repaintPieces();
    schedule();
}

bool SpacesMapView::wholeFrames() const
{
    // A negative limitChanged_ means that the hint has not been shown yet. While it fades, the
    // hint changes without being one of the pieces, so the whole view is painted.
    const bool fading = !scene_.reduceMotion && limitChanged_ >= 0 && now() - limitChanged_ < spaces_map_view::limitFadeS;
    return camera_.gliding() || settle_.isActive() || carried_ || landed_ || fading;
}

// Lists the rectangles of what moves by itself, `ahead` seconds from now, each with the pose of
// its figure. Comparing two lists tells whether the picture changes between the two moments.
// Rectangles are rounded to whole points, so a cloud drifting by a fraction of one may compare
// equal.
QList<SpacesMapView::Piece> SpacesMapView::pieces(double ahead) const
{
    QList<Piece> out;
    const bool still = scene_.reduceMotion;
    const double t = still ? 0 : scene_.t + ahead;
    const MapCamera cam = camera();
    // Antialiased edges reach a little past the shapes.
    const auto add = [&out](const QRectF& view, qint64 pose) {
        out.append({view.adjusted(-2, -2, 2, 2).toAlignedRect(), pose});
    };
    const auto inView = [&cam](const QRectF& picture) {
        return QRectF(cam.toScreen(picture.topLeft()), picture.size() * cam.scale);
    };
    if (!still)
        for (const QRectF& cloud : SpacesMapPainter::cloudBounds(size(), t))
            add(cloud, 0);
    // The sprite clock runs in milliseconds: ahead 0.099 adds 99 to the elapsed time.
    const std::optional<qint64> sprite = scene_.spriteMs ? std::optional(FigureArt::moment(
                                                              spriteClock_.elapsed() + qint64(ahead * 1000)))
                                                          : std::nullopt;
    if (scene_.city) {
        for (const WorldCity::Mover& car : scene_.city->cars)
            add(inView(CityPainter::carBounds(car, t, still)), 0);
        // The pose is part of the comparison because a figure can change its look without leaving
        // its place. The pose of the first walker look stands for the whole crowd.
        const qint64 pose = sprite ? FigureArt::pose(CityPainter::walkerLooks().first(), sprite) : 0;
        for (const WorldCity::Mover& walker : scene_.city->walkers)
            add(inView(CityPainter::walkerBounds(walker, t, still, CityPainter::walkerFigure)), pose);
    }
    for (const QRectF& flag : SpacesMapPainter::flagBounds(scene_, t))
        add(inView(flag), 0);
    // The figures of residents count as pieces only while their sprites move and no room is open.
    if (sprite && !scene_.insideId) {
        const qsizetype n = std::min(scene_.layouts.size(), scene_.districts.size());
        for (qsizetype i = 0; i < n; ++i)
            for (const SpacesMapRules::ResidentSlot& slot :
                 SpacesMapRules::residentSlots(scene_.districts.at(i), scene_.layouts.at(i)))
                add(inView(SpacesMapPainter::residentFigureRect(slot.point)), FigureArt::pose(slot.resident.avatar, sprite));
    }
    return out;
}

// Repaints where a piece was and where it is now. Without the old rectangle a trail would remain,
// and without the new one the piece would be cut off.
void SpacesMapView::repaintPieces()
{
    const QList<Piece> next = pieces();
    QRegion dirty;
    // If the number of pieces changed, equal indexes need not mean the same piece, so both lists
    // are repainted in full.
    const bool matched = next.size() == painted_.size();
    for (qsizetype i = 0; i < std::max(next.size(), painted_.size()); ++i) {
        if (matched && next.at(i) == painted_.at(i))
            continue;
        if (i < next.size())
            dirty += next.at(i).rect;
        if (i < painted_.size())
            dirty += painted_.at(i).rect;
    }
    // Remembered as shown for the next comparison; a paint of the whole view sets the list too.
    painted_ = next;
    lastRepaint_ = dirty;
    if (!dirty.isEmpty())
        update(dirty);
}

int SpacesMapView::framesToChange() const
{
    // 1000 / 33 is 30, so the search tries 1 to 29 frames and otherwise waits 30 frames, or 990
    // ms. Slow scenes thus wake the program about once a second.
    constexpr int most = 1000 / spaces_map_view::frameMs;
    const QList<Piece> shown = pieces();
    for (int frames = 1; frames < most; ++frames)
        if (pieces(frames * spaces_map_view::frameMs / 1000.0) != shown)
            return frames;
    return most;
}

void SpacesMapView::paintEvent(QPaintEvent* event)
{
    // A whole view painted shows every piece where it stands now; a part of
    // it, only what moved there.
    const bool whole = event->region().contains(rect());
    if (whole)
        painted_ = pieces();
    const QRegion* only = whole ? nullptr : &event->region();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const MapCamera cam = camera();
    // Must come before stillRect() and the copy of the texts, since it may replace the kept images
    // together with their camera.
    keepStill(cam, devicePixelRatioF());
    const QRectF kept = stillRect(cam);
    // The still layers' texts where they are shown now.
    const double moved = still_.camera.scale == 0 ? 1 : cam.scale / still_.camera.scale;
    // A copy, because the kept texts stay in the coordinates of the camera they were drawn with.
    // With that camera at scale 1 and the current one at 1.5, a text 40 wide at x 10 becomes 60
    // wide, 15 from the left of the kept rectangle.
    PaintedTexts::List texts = still_.texts;
    for (PaintedTexts::Text& text : texts)
        text.rect = QRectF(kept.topLeft() + text.rect.topLeft() * moved, text.rect.size() * moved);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The order makes the picture: sky, ground, traffic, districts, figures, markers and the tint.
    // The districts image is transparent where nothing stands, so that cars show between the
    // houses.
    SpacesMapPainter::sky(painter, size(), scene_.reduceMotion ? 0 : scene_.t, scene_.scheme, only);
    drawKept(painter, kept, still_.ground, only);
    SpacesMapPainter::cityMovers(painter, cam, scene_, only);
    drawKept(painter, kept, still_.map, only);
    SpacesMapPainter::movingFigures(painter, cam, scene_, only);
    SpacesMapPainter::markers(painter, cam, scene_, &texts, only);
    SpacesMapPainter::dayTint(painter, size(), scene_.hour, scene_.scheme, only);
    // These texts lie under the tint, so their recorded colours get the same wash. The overlays
    // are painted above it and must add their texts after this loop.
    for (PaintedTexts::Text& text : texts) {
        text.ink = SpacesMapPainter::tinted(text.ink, scene_.hour, scene_.scheme);
        text.behind = SpacesMapPainter::tinted(text.behind, scene_.hour, scene_.scheme);
    }
    paintOverlays(painter, cam, &texts);
    paintFocus(painter);
    // A part of the view paints a part of the texts.
    if (whole)
        PaintedTexts::declare(this, texts);
}

void SpacesMapView::drawKept(QPainter& painter, const QRectF& kept, const QImage& layer, const QRegion* only)
{
    // Where the kept layer is shown as drawn, only the parts asked for are
    // copied; moved or scaled with a camera on the way, all of it.
    if (!only || kept != QRectF(rect()) || layer.size() != size() * devicePixelRatioF()) {
        painter.drawImage(kept, layer);
        return;
    }
    // Strips are in view points, the source rectangle in image pixels. At ratio 2 a strip at (10,
    // 20) of 100 by 48 reads the image at (20, 40), 200 by 96.
    const qreal ratio = devicePixelRatioF();
    for (const QRect& strip : SpacesMapRules::strips(*only))
        painter.drawImage(QRectF(strip), layer,
                          QRectF(QPointF(strip.topLeft()) * ratio, QSizeF(strip.size()) * ratio));
}

double SpacesMapView::limitOpacity() const
{
    if (scene_.reduceMotion || limitChanged_ < 0)
        return limitHit_ ? 1 : 0;
    // 0.05 s after the change a step of 0.25 is reached: opacity 0.25 when the hint is coming,
    // 0.75 when it is going.
    const double step = std::clamp((now() - limitChanged_) / spaces_map_view::limitFadeS, 0.0, 1.0);
    return limitHit_ ? step : 1 - step;
}

void SpacesMapView::paintFocus(QPainter& painter) const
{
    const std::optional<qsizetype> at = hasFocus() ? focusedTarget() : std::nullopt;
    // Reached with Tab before any place: the ring goes round the map.
    if (!at) {
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), 0);
        return;
    }
    const SpacesMapTargets::Target target = targets().at(*at);
    painter.save();
    painter.setPen(QPen(ZazorTokens::focusRing().current(), 2));
    painter.setBrush(Qt::NoBrush);
    // The same order as Target::contains(), so the ring follows the outline that takes the click.
    if (target.round)
        painter.drawEllipse(target.rect);
    else if (!target.shape.isEmpty())
        painter.drawPolygon(target.shape);
    else
        painter.drawRoundedRect(target.rect, Theme::Space::s, Theme::Space::s);
    painter.restore();
}

void SpacesMapView::keepStill(const MapCamera& cam, qreal ratio)
{
    // The images are fit for use only with the same scene revision, view size and pixel ratio. A
    // difference in one of these redraws them even in the middle of a drag.
    const bool sameContent = !still_.map.isNull() && still_.revision == stillRevision_ && still_.size == size()
                             && still_.ratio == ratio;
    if (sameContent && still_.camera == cam)
        return;
    // Drawing them takes far longer than a step of a drag: while the
    // camera moves they are shown moved with it.
    if (sameContent && settle_.isActive())
        return;
    refreshStill(cam, ratio);
}

void SpacesMapView::cameraStepped()
{
    // Each step starts the wait over, so the layers are redrawn once the camera has rested for
    // settleMs_. With zero there is no wait, and they are redrawn at each paint with a changed
    // camera.
    if (settleMs_ > 0)
        settle_.start(settleMs_);
}

QRectF SpacesMapView::stillRect(const MapCamera& cam) const
{
    const QRectF whole(QPointF(0, 0), QSizeF(size()));
    const MapCamera& at = still_.camera;
    if (at == cam || at.scale == 0)
        return whole;
    const double k = cam.scale / at.scale;
    // The kept image's top left corner is taken back to the picture with its own camera and placed
    // with the current one. From scale 1 to 2 an 800 by 600 view becomes 1600 by 1200; a pan by 30
    // just shifts it.
    return {cam.toScreen(at.toPicture(QPointF(0, 0))), whole.size() * k};
}

void SpacesMapView::refreshStill(const MapCamera& cam, qreal ratio)
{
    still_.revision = stillRevision_;
    still_.camera = cam;
    still_.size = size();
    still_.ratio = ratio;
    // A huge view or screen never allocates without bound.
    const double pixels = double(width()) * height() * ratio * ratio;
    // Both sides shrink by the square root of the excess. With four times the allowed pixels at
    // ratio 2, k is 0.5 * 2 = 1, and drawKept() stretches the smaller image to the view.
    const double k = pixels > double(stillPixels) ? std::sqrt(double(stillPixels) / pixels) * ratio : ratio;
    const QSize device(std::max(1, int(width() * k)), std::max(1, int(height() * k)));
    const auto draw = [&](QImage& image, auto paint) {
        if (image.size() != device)
            image = QImage(device, QImage::Format_ARGB32_Premultiplied);
        // The image is reused when its size fits, so the former drawing must be wiped;
        // transparent, because the layers beneath show through.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The painter functions go on working in view points, whatever resolution the image has.
        painter.scale(k, k);
        paint(painter);
    };
    draw(still_.ground, [&](QPainter& p) { SpacesMapPainter::cityGround(p, cam, scene_); });
    // map() adds to the list, so texts of the former drawing would otherwise pile up.
    still_.texts.clear();
    draw(still_.map, [&](QPainter& p) { SpacesMapPainter::map(p, cam, scene_, &still_.texts); });
    // Recorded in the image's pixels: back to view points.
    for (PaintedTexts::Text& text : still_.texts)
        text.rect = QRectF(text.rect.topLeft() / k, text.rect.size() / k);
}

void SpacesMapView::paintOverlays(QPainter& painter, const MapCamera& cam, PaintedTexts::List* texts)
{
    // The turn arrows and the hint fade with `raised`; a lowered space's
    // leave from where they stood.
    std::optional<SpacesMapScene::RaisedSpot> raised = scene_.raisedSpot();
    if (!raised && raisedFade_->running())
        raised = leavingSpot_;
    // A spring can run past its ends, and an opacity has to stay between 0 and 1.
    const double shown = std::clamp(raisedFade_->at(), 0.0, 1.0);
    // A leaving spot holds a district index from an earlier scene, and the districts may have
    // become fewer during the fade.
    if (raised && shown > 0 && raised->district < scene_.layouts.size()) {
        const WorldMap::DistrictLayout& layout = scene_.layouts.at(raised->district);
        painter.save();
        painter.setOpacity(shown);
        for (const int delta : {-1, 1})
            SpacesMapOverlays::turnArrow(painter, SpacesMapTargets::turnArrowCentre(cam, layout, raised->cell, delta),
                                         delta, scene_.scheme);
        SpacesMapOverlays::bottomHint(painter, rect(), L10n::Room::turnHint(), scene_.scheme, texts);
        painter.restore();
    }
    if (guide_) {
        if (const std::optional<SpacesMapTargets::GuideMark> mark = SpacesMapTargets::guideMark(cam, scene_))
            SpacesMapOverlays::guide(painter, mark->figure, guide_->attention, cam.scale, scene_, texts);
    }
    if (const double opacity = limitOpacity(); opacity > 0) {
        painter.save();
        painter.setOpacity(opacity);
        SpacesMapOverlays::topHint(painter, rect(), L10n::Spaces::Map::limitHint(), scene_.scheme, texts);
        painter.restore();
    }
}

void SpacesMapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The camera's framing depends on the view's size, so it is worked out again.
    fit();
}

void SpacesMapView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowWatch_->follow();
    // Being visible is a condition of the sprite clock, so the scene is refreshed once the widget
    // is shown and again when it is hidden.
    refreshScene();
    // Hidden, the map offers no places; shown, they are back.
    spaces_map_view::tellPlacesChanged(this);
    fit();
    schedule();
}

void SpacesMapView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    refreshScene();
    spaces_map_view::tellPlacesChanged(this);
    frames_.stop();
    hold_.stop();
    settle_.stop();
    // The release may not arrive while hidden; forgetting the press keeps a later release from
    // acting as a tap.
    press_.reset();
}

void SpacesMapView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The colour scheme is read from the palette in refreshScene().
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) {
        refreshScene();
        update();
    }
}

bool SpacesMapView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<SpacesMapTargets::Target> target =
            takesInput() ? SpacesMapTargets::hit(targets(), help->pos()) : std::nullopt;
        if (target && !target->label.isEmpty())
            QToolTip::showText(help->globalPos(), target->label, this, target->rect.toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture && takesInput()) {
            // The first zoom event fixes the point the pinch is about, and it stays there until
            // the gesture ends.
            if (!pinchAnchor_) {
                pinchAnchor_ = gesture->position();
                pinch_ = 1;
            }
            // Events bring relative changes, while the camera takes the factor since the start:
            // two events of 0.1 make 1.1 * 1.1 = 1.21.
            pinch_ *= 1 + gesture->value();
            camera_.pinchChanged(*pinchAnchor_, pinch_);
            cameraStepped();
            update();
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture && pinchAnchor_) {
            camera_.pinchEnded(*pinchAnchor_, pinch_, size(), scene_.box, now());
            pinchAnchor_.reset();
            cameraStepped();
            schedule();
            update();
            return true;
        }
    }
    return QWidget::event(event);
}

void SpacesMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !takesInput())
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    Press press;
    press.at = event->position();
    // The place is chosen at the press. A release within the drag distance acts on it even if the
    // pointer has slipped off its edge.
    press.target = SpacesMapTargets::hit(targets(), press.at);
    press_ = press;
    using Kind = SpacesMapTargets::Target::Kind;
    // Houses can be picked up and free plots can propose a shrink, so only these wait for a hold.
    // A free plot whose district may change its land waits for reshapePressMs instead of pressMs.
    if (press.target && (press.target->kind == Kind::space || press.target->kind == Kind::freeCell)) {
        const bool reshapes = press.target->kind == Kind::freeCell
                              && SpacesMapRules::reshapes(scene_.districts.at(press.target->district), land_);
        hold_.start(reshapes ? reshapePressMs : pressMs);
    }
}

void SpacesMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!press_)
        return QWidget::mouseMoveEvent(event);
    const QPointF delta = event->position() - press_->at;
    if (press_->held) {
        if (press_->target && press_->target->kind == SpacesMapTargets::Target::Kind::space)
            carry(*press_->target, event->position());
        return;
    }
    // A move by (6, 8) is exactly 10 long and starts the drag; (6, 7) is about 9.2 and does not.
    // Once panning, the press stays a drag even if the pointer returns.
    if (!press_->panning && std::hypot(delta.x(), delta.y()) < spaces_map_view::dragStart)
        return;
    // Without this the hold could still fire and pick up a house in the middle of a drag.
    hold_.stop();
    press_->panning = true;
    // The whole way since the press, not the step since the last event.
    camera_.panChanged(QSizeF(delta.x(), delta.y()));
    cameraStepped();
    update();
}

void SpacesMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !press_)
        return QWidget::mouseReleaseEvent(event);
    hold_.stop();
    // Copied and cleared before anything acts, so that code run by the tap's signals finds no
    // press in progress.
    const Press press = *press_;
    press_.reset();
    if (press.held) {
        if (press.target && press.target->kind == SpacesMapTargets::Target::Kind::space)
            drop();
        return;
    }
    if (press.panning) {
        const QPointF delta = event->position() - press.at;
        camera_.panEnded(QSizeF(delta.x(), delta.y()), size(), scene_.box, now());
        cameraStepped();
        schedule();
        update();
        return;
    }
    // Neither held nor dragged, so it is a click. On empty ground it lowers a raised house.
    if (press.target)
        tap(*press.target);
    else if (raised_)
        lowerRaised();
}

void SpacesMapView::wheelEvent(QWheelEvent* event)
{
    if (!takesInput())
        return;
    // The wheel, or the scroll with Ctrl, zooms about the pointer; the map
    // moves only by a drag.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    // One wheel notch is 120 units and one step: a step zooms by 1.15, two by 1.3225, one
    // backwards by about 0.87. A purely sideways scroll has been left out above.
    camera_.zoomBy(event->position(), std::pow(1.15, steps), size(), scene_.box, now());
    event->accept();
    cameraStepped();
    schedule();
    update();
}

void SpacesMapView::keyPressEvent(QKeyEvent* event)
{
    // Space presses the target Tab focused; the map has no other key.
    if (takesInput() && event->key() == Qt::Key_Space) {
        if (const std::optional<qsizetype> at = focusedTarget()) {
            pressTarget(*at);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void SpacesMapView::tap(const SpacesMapTargets::Target& target)
{
    using Kind = SpacesMapTargets::Target::Kind;
    // The target may come from a press made before the districts changed, so its district index is
    // checked against the current scene.
    const MapDistrict* district = target.district < scene_.districts.size() ? &scene_.districts.at(target.district)
                                                                             : nullptr;
    switch (target.kind) {
    case Kind::space:
        if (!justMoved_)
            openRoom(target);
        break;
    case Kind::freeCell:
        if (!justMoved_ && district)
            Q_EMIT addRequested(district->key, SpaceMapSpot{target.cell.column, target.cell.row, std::nullopt});
        break;
    case Kind::edge:
        grow(target);
        break;
    case Kind::turn:
        // Only the direction is needed, as turn() looks up the raised space itself.
        turn(target.delta);
        break;
    case Kind::resident:
        if (district && target.index < district->people.size())
            Q_EMIT residentChosen(district->key, district->people.at(target.index));
        break;
    case Kind::guide:
        Q_EMIT guideOpened();
        break;
    }
}

void SpacesMapView::held()
{
    if (!press_ || !press_->target)
        return;
    // From here on the release does not tap, even if the hold leads to nothing.
    press_->held = true;
    const SpacesMapTargets::Target target = *press_->target;
    // Picking up starts from the middle of the tile, so the house first stays on its own cell;
    // later moves pass the pointer.
    if (target.kind == SpacesMapTargets::Target::Kind::space)
        carry(target, target.rect.center());
    else
        proposeShrink(target);
}

void SpacesMapView::carry(const SpacesMapTargets::Target& target, QPointF at)
{
    // Once in hand the space stays the one carried, however its district
    // changes meanwhile.
    if (!carried_ || !carriedSpace_ || carriedSpace_->id != carried_->spaceId) {
        if (target.district >= scene_.districts.size()
            || target.index >= scene_.districts.at(target.district).spaces.size())
            return;
        // A copy of the space, so that drop() can still request the move if the district loses it
        // meanwhile.
        carriedSpace_ = scene_.districts.at(target.district).spaces.at(target.index);
        carried_ = SpacesMapScene::Carried{carriedSpace_->id, scene_.layouts.at(target.district).key, std::nullopt};
        Haptics::tap();
    }
    std::optional<WorldMap::Cell> cell;
    for (const WorldMap::DistrictLayout& layout : std::as_const(scene_.layouts))
        if (layout.key == carried_->districtKey) {
            // Only cells of the space's own district count. Elsewhere the cell is empty, and the
            // house is drawn on its own cell again.
            cell = WorldMap::cellAtPoint(layout, camera().toPicture(at));
            break;
        }
    carried_->cell = cell;
    refreshScene();
    schedule();
    update();
}

// Ends the carrying in one of three ways: outside the district the house returns, on its own cell
// it is raised for turning, and on another cell a move is requested, with a second one for the
// space that stood there.
void SpacesMapView::drop()
{
    if (!carried_)
        return;
    const SpacesMapScene::Carried carried = *carried_;
    const std::optional<Space> inHand = std::exchange(carriedSpace_, std::nullopt);
    Haptics::tap();
    carried_.reset();
    qsizetype d = -1;
    for (qsizetype i = 0; i < scene_.districts.size() && d < 0; ++i)
        if (scene_.districts.at(i).key == carried.districtKey)
            d = i;
    if (!carried.cell || d < 0) {
        refreshScene();
        update();
        return;
    }
    const MapDistrict& district = scene_.districts.at(d);
    const WorldMap::DistrictLayout& layout = scene_.layouts.at(d);
    qsizetype i = -1;
    for (qsizetype k = 0; k < district.spaces.size() && i < 0; ++k)
        if (district.spaces.at(k).id == carried.spaceId)
            i = k;
    // A receiver of the first signal may delete this view; the second signal is sent only if it
    // still exists.
    const QPointer<SpacesMapView> self(this);
    justMoved_ = true;
    QTimer::singleShot(spaces_map_view::justMovedMs, this, [this] { justMoved_ = false; });
    if (i >= 0 && i < layout.cells.size() && layout.cells.at(i) == *carried.cell) {
        setRaised(SpacesMapScene::Raised{carried.districtKey, carried.spaceId}, spaces_map_view::raiseSpring);
        return;
    }
    // A space gone from its district meanwhile still moves, as it was
    // picked up; it swaps with nothing, having no cell of its own there.
    const bool placed = i >= 0 && i < layout.cells.size();
    if (i < 0 && !(inHand && inHand->id == carried.spaceId)) {
        justMoved_ = false;
        refreshScene();
        update();
        return;
    }
    // Taken as copies, since refreshScene() below replaces the scene that `district` and `layout`
    // refer to.
    const Space space = i >= 0 ? district.spaces.at(i) : *inHand;
    const std::optional<qint64> turn = space.map ? space.map->turn : std::nullopt;
    const std::optional<qsizetype> other = WorldMap::spaceAtCell(layout, *carried.cell);
    // A swap needs a different space on the target cell and a known cell to send it to. If A on
    // (0, 0) is dropped on B at (1, 0), A is requested at (1, 0) and B at (0, 0), and both keep
    // their turn.
    const std::optional<Space> swapped = placed && other && *other != i && *other < district.spaces.size()
                                             ? std::optional(district.spaces.at(*other))
                                             : std::nullopt;
    const WorldMap::Cell from = placed ? layout.cells.at(i) : WorldMap::Cell{};
    landed_ = space.id;
    QTimer::singleShot(spaces_map_view::landedMs, this, [this, id = space.id] {
        // The id is compared because another house may have been put down in the meantime, and its
        // landing must not be cut short.
        if (landed_ == id) {
            landed_.reset();
            refreshScene();
            update();
        }
    });
    refreshScene();
    schedule();
    update();
    Q_EMIT moveRequested(space, SpaceMapSpot{carried.cell->column, carried.cell->row, turn});
    if (swapped && self)
        Q_EMIT moveRequested(*swapped, SpaceMapSpot{from.column, from.row, swapped->map ? swapped->map->turn : std::nullopt});
}

void SpacesMapView::openRoom(const SpacesMapTargets::Target& target)
{
    setRaised(std::nullopt, std::nullopt);
    // Copied, as the scene may be replaced before the camera calls back. inside_ is set in that
    // callback, not at the tap.
    const Space space = scene_.districts.at(target.district).spaces.at(target.index);
    const QPointF slot = SpacesMapRules::corner(scene_.layouts.at(target.district), target.cell);
    const QPointer<SpacesMapView> self(this);
    camera_.openRoom(slot, scene_.box, width(), roomTop_, now(), [self, space] {
        if (!self)
            return;
        self->inside_ = space;
        self->refreshScene();
        self->update();
        Q_EMIT self->insideChanged(self->inside_);
    });
    refreshScene();
    schedule();
    update();
}

void SpacesMapView::turn(int delta)
{
    const std::optional<SpacesMapScene::RaisedSpot> raised = scene_.raisedSpot();
    if (!raised)
        return;
    Haptics::tap();
    const qint64 t = raised->space.map && raised->space.map->turn ? *raised->space.map->turn : 0;
    // The + 4 keeps the remainder from going negative: from 0 a left turn gives (0 - 1 + 4) % 4 =
    // 3, and from 3 a right turn gives 0. A space without a turn counts as 0.
    Q_EMIT moveRequested(raised->space, SpaceMapSpot{raised->cell.column, raised->cell.row, (t + delta + 4) % 4});
}

void SpacesMapView::grow(const SpacesMapTargets::Target& target)
{
    const WorldMap::DistrictLayout& layout = scene_.layouts.at(target.district);
    const std::optional<WorldMap::Bounds> bounds = WorldMap::grown(layout, target.side);
    if (!bounds) {
        const QString key = layout.key;
        // A second tap while the hint is up must not start its fade again.
        if (!limitHit_)
            limitChanged_ = now();
        limitHit_ = key;
        QTimer::singleShot(spaces_map_view::limitMs, this, [this, key] {
            // Leaves the hint alone if another district has reached its limit since.
            if (limitHit_ == key) {
                limitHit_.reset();
                limitChanged_ = now();
                update();
            }
        });
        update();
        return;
    }
    if (land_)
        Q_EMIT landRequested(layout.key, bounds->map());
}

void SpacesMapView::proposeShrink(const SpacesMapTargets::Target& target)
{
    // held() also comes here for free plots of districts that may not change their land.
    if (!SpacesMapRules::reshapes(scene_.districts.at(target.district), land_))
        return;
    const WorldMap::DistrictLayout& layout = scene_.layouts.at(target.district);
    const std::optional<WorldMap::Bounds> land = WorldMap::shrunk(layout, target.cell);
    if (!land)
        return;
    shrinking_ = Shrinking{layout.key, land->map()};
    askShrink();
}

void SpacesMapView::askShrink()
{
    if (question_)
        question_->close();
    auto* box = new QMessageBox(QMessageBox::Question, L10n::Spaces::Map::removeLine(), L10n::Spaces::Map::removeLine(),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("spaces.map.removeLine"));
    QPushButton* remove = box->addButton(L10n::Common::delete_(), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("spaces.map.removeLine.delete"));
    QPushButton* cancel = box->addButton(L10n::Common::cancel(), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("spaces.map.removeLine.cancel"));
    // Enter then cancels; removing the line takes a deliberate choice.
    box->setDefaultButton(cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box closes (and forgets the proposal) before this button's own
    // click arrives: the proposal is kept here.
    const std::optional<Shrinking> proposed = shrinking_;
    connect(remove, &QPushButton::clicked, this, [this, proposed] {
        // The permission is read again at the click, because it can be withdrawn while the
        // question is open.
        if (proposed && land_)
            Q_EMIT landRequested(proposed->districtKey, proposed->land);
        shrinking_.reset();
    });
    connect(box, &QMessageBox::finished, this, [this] { shrinking_.reset(); });
    question_ = box;
    // Returns at once; the answer arrives through the connections above.
    box->open();
}

void SpacesMapView::lowerRaised()
{
    setRaised(std::nullopt, spaces_map_view::lowerSpring);
}

void SpacesMapView::setRaised(std::optional<SpacesMapScene::Raised> raised, std::optional<SpringMotion> spring)
{
    // Must be read before refreshScene() takes the raised state out of the scene, or the arrows
    // would have no place to fade from.
    leavingSpot_ = raised ? std::nullopt : scene_.raisedSpot();
    raised_ = std::move(raised);
    refreshScene();
    const bool animate = spring && !reduceMotion() && isVisible();
    // Without a spring, with reduced motion or while hidden, the value jumps to its end.
    raisedFade_->moveTo(raised_ ? 1 : 0, animate, spring.value_or(spaces_map_view::raiseSpring));
    update();
}

QMessageBox* SpacesMapView::shrinkQuestion() const
{
    return question_;
}

void SpacesMapView::raiseSpace(const QString& districtKey, const QString& spaceId)
{
    setRaised(SpacesMapScene::Raised{districtKey, spaceId}, std::nullopt);
}

void SpacesMapView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const QList<SpacesMapTargets::Target> all = targets();
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // Coming in with Tab starts at the first place, with Shift+Tab at the last. Other reasons,
    // such as a click or focusTarget(), leave focused_ as it is.
    if (tabbed && !all.isEmpty()) {
        focused_ = event->reason() == Qt::TabFocusReason ? all.first() : all.last();
        revealFocus();
    }
    update();
}

void SpacesMapView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool SpacesMapView::focusNextPrevChild(bool next)
{
    const QList<SpacesMapTargets::Target> all = targets();
    // A glide does not end the walk; an open room or a held press does.
    if (!hasFocus() || all.isEmpty() || inside_ || press_)
        return QWidget::focusNextPrevChild(next);
    const std::optional<qsizetype> at = focusedTarget();
    // With three places, Tab on index 2 gives 3 and Shift+Tab on index 0 gives -1; both leave the
    // map. If the focused place has gone, the walk starts again from the end it would enter by.
    const qsizetype to = !at ? (next ? 0 : all.size() - 1) : *at + (next ? 1 : -1);
    if (to < 0 || to >= all.size()) {
        focused_.reset();
        update();
        return QWidget::focusNextPrevChild(next);
    }
    focused_ = all.at(to);
    revealFocus();
    // Tells Qt that the focus has been dealt with, so it stays in this widget.
    return true;
}

int SpacesMapView::cellCount() const
{
    return int(targets().size());
}

QString SpacesMapView::cellLabel(int index) const
{
    // value() gives a default target for an index out of range, hence an empty label; cellArea()
    // likewise gives an empty rectangle.
    return targets().value(index).label;
}

QRectF SpacesMapView::cellArea(int index) const
{
    return targets().value(index).rect;
}

bool SpacesMapView::cellContains(int index, QPointF point) const
{
    const QList<SpacesMapTargets::Target> all = targets();
    // Uses the target's real outline, so a point within an edge's bounding box but beside its
    // slanted band is outside.
    return index >= 0 && index < all.size() && all.at(index).contains(point);
}

std::optional<int> SpacesMapView::keyboardCell() const
{
    const std::optional<qsizetype> focused = focusedTarget();
    return focused ? std::optional<int>(int(*focused)) : std::nullopt;
}
