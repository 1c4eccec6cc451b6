/*
 * Paints a room with its items and dwellers, turns pointer input into taps and drags, and offers
 * the figures to screen readers as numbered cells. The model owns the state: its changed signal
 * runs follow, which gives dwellers new motions, wakes the timers and asks for a repaint. One
 * timer drives movement over the floor, the other wakes when a figure's pose changes. Painting
 * relies on cached pictures: backdrop and item sprites are composed into a room layer, and dweller
 * sprites go on top. While the room is being furnished, items and dwellers are neither drawn nor
 * hit, and pointer input goes to the editing.
 */
#include "DozudOru/world/room/SpaceRoomScene.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/spaces/SceneArt.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/FigureArt.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/WindowStateWatch.h"
#include "DozudOru/world/room/RoomDwellerFigure.h"
#include "DozudOru/world/room/RoomItemFigure.h"
#include "DozudOru/world/room/RoomPieceHit.h"
#include "DozudOru/world/room/SpaceRoomEditing.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "ZazorKit/scene/WorldMap.h"
#include "ZazorKit/scene/WorldScene.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorWorld/painter/WorldPainter.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/FigureClock.h"
#include "design-system/ui/PressableCellsAccessible.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Room.h"
#include "platform/clock/Clock.h"

#include <QtGui/QAccessible>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace space_room_scene {

// A press that moves less than this is a tap.
constexpr double dragDistance = 6;
// Items are drawn at this share of their figure's size.
constexpr double itemScale = 0.62;
// The longer time is for a dweller whose spot changes while none is held; the shorter applies
// while one is held or has just been let go.
constexpr qint64 walkMs = 1400;
constexpr qint64 makeWayMs = 220;
// One rock of a walking figure: four phases of 180 ms.
constexpr qint64 rockPhaseMs = 180;
// In degrees, one entry per phase; rock eases from the previous entry to the current one.
constexpr double rockAngles[] = {0, -2.5, 0, 2.5};
// What an item's figure covers around its base point, in figure units.
const QRectF spriteBox(-24, -40, 48, 50);
// What a dweller's sprite covers around its floor point.
QRectF dwellerBox(double scale)
{
    // At scale 2 this is 120 by 184, with the floor point 60 from the left and 160 from the top.
    return {-30 * scale, -80 * scale, 60 * scale, 92 * scale};
}
// Looks kept before the cache starts afresh.
constexpr qsizetype spriteLimit = 256;

// A person drawn with a presence mode carries its moving prop.
bool hasProp(const RoomDweller& dweller)
{
    return !dweller.isPet && dweller.avatar && dweller.mode && *dweller.mode != PresenceMode::none;
}

QEasingCurve walkCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The last point has to be (1, 1), where an easing curve ends.
    curve.addCubicBezierSegment(QPointF(0.4, 0.1), QPointF(0.4, 1.0), QPointF(1, 1));
    return curve;
}

} // namespace space_room_scene

SpaceRoomScene::SpaceRoomScene(SpaceWorldModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    PressableCellsAccessible::install();
    setObjectName(QStringLiteral("room.scene"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and the cursor would not
    // change over a figure.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Started before follow() below reads it; motions are stamped in this clock's milliseconds.
    clock_.start();
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, &SpaceRoomScene::tick);
    // Single shot because spriteTick sets a new wait after each wake.
    spriteFrames_.setSingleShot(true);
    // It sleeps until the frame a sprite changes at: a coarse timer's early
    // wake would find nothing changed yet.
    spriteFrames_.setTimerType(Qt::PreciseTimer);
    spriteFrames_.setInterval(int(FigureArt::framePeriodMs));
    connect(&spriteFrames_, &QTimer::timeout, this, &SpaceRoomScene::spriteTick);
    windowWatch_ = new WindowStateWatch(*this, [this] { followSprites(); });
    connect(&model_, &SpaceWorldModel::changed, this, &SpaceRoomScene::follow);
    pixel_ = PixelWorldSetting::enabled();
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, [this](bool on) {
        pixel_ = on;
        // The other look's clock counts from another moment.
        spriteFrames_.stop();
        // An empty value means stopped, so followSprites sees a change and starts the new look's
        // clock if the figures may move.
        spriteMs_.reset();
        followSprites();
        update();
    });
    CalmMotionRoot::follow(this, [this] { followSprites(); });
    setScale(1);
    // With no motions recorded yet, this first call puts the dwellers straight onto their spots.
    follow();
}

void SpaceRoomScene::setScale(double scale)
{
    // A negative scale counts as 0. The pictures below are then still made at least one pixel
    // large, so there is always something to paint on.
    scale_ = std::max(0.0, scale);
    // Rounded up so that a part of a pixel is not cut off: a scaled width of 300.2 takes 301.
    setFixedSize(int(std::ceil(RoomRules::roomRect.width() * scale_)),
                 int(std::ceil(RoomRules::roomRect.height() * scale_)));
    update();
}

// ---- Motion of the figures ---------------------------------------------------------------

QPointF SpaceRoomScene::motionPoint(const Motion& motion, qint64 now) const
{
    // A duration of 0 means already there; returning here also keeps the division below from
    // dividing by zero.
    if (motion.duration <= 0 || now >= motion.start + motion.duration)
        return motion.to;
    // 350 ms into a walk of 1400 ms gives the curve 0.25; the curve decides how much of the way
    // that is.
    const double t = motion.curve.valueForProgress(double(now - motion.start) / double(motion.duration));
    return motion.from + (motion.to - motion.from) * t;
}

QPointF SpaceRoomScene::shownSpot(const QString& dwellerId) const
{
    const auto it = motions_.find(dwellerId);
    // A dweller that follow has not recorded yet is shown at the model's spot.
    return it == motions_.end() ? model_.dwellerSpot(dwellerId) : motionPoint(*it, clock_.elapsed());
}

void SpaceRoomScene::follow()
{
    using namespace space_room_scene;
    const qint64 now = clock_.elapsed();
    const bool animate = Animations::enabled();
    const std::optional<RoomRules::Held>& held = model_.heldDweller();
    for (const RoomDweller& d : model_.dwellers()) {
        const QPointF target = model_.dwellerSpot(d.id);
        auto it = motions_.find(d.id);
        if (it == motions_.end()) {
            // A dweller seen for the first time starts at its target instead of walking in from
            // somewhere.
            motions_.insert(d.id, {target, target, now, 0, QEasingCurve()});
            continue;
        }
        // An unchanged target keeps its running motion; otherwise any change of the model would
        // restart the walk.
        if (it->to == target)
            continue;
        const bool isHeld = held && held->id == d.id;
        // A figure let go steps from under the pointer to where it settles
        // as quickly as others make way, not at the walking pace.
        const bool settling = !isHeld && lastHeld_ == d.id;
        // Starts from where the figure is shown now, so a new target in mid-walk causes no jump.
        // The duration of 0 stays for the held figure, which must keep up with the pointer, and
        // when animations are off.
        Motion next{motionPoint(*it, now), target, now, 0, QEasingCurve(QEasingCurve::OutCubic)};
        if (animate && !isHeld) {
            next.duration = held || settling ? makeWayMs : walkMs;
            if (!held && !settling)
                next.curve = walkCurve();
        }
        *it = next;
    }
    // Updated after the loop, which needs to know who was held at the previous call to recognise a
    // figure just let go.
    lastHeld_ = held ? std::optional<QString>(held->id) : std::nullopt;
    // Started even if no motion was added; tick stops the timer again when it finds nothing
    // moving.
    if (animate && !frames_.isActive())
        frames_.start();
    followSprites();
    tellTargets();
    update();
}

bool SpaceRoomScene::figuresMove() const
{
    // Nobody sees the figures in a hidden or minimized window, so their clock need not run there.
    const QWidget* top = window();
    if (!Animations::enabled() || model_.isEditing() || !isVisible() || (top && top->isMinimized()))
        return false;
    const QList<RoomDweller> dwellers = model_.dwellers();
    // In the pixel look any dweller is reason enough to run the clock, unless motion is calmed; in
    // the drawn look only a carried prop is.
    if (pixel_)
        return !dwellers.isEmpty() && !CalmMotionRoot::calmFor(model_.data().preferences());
    return !model_.reduceMotion() && std::any_of(dwellers.cbegin(), dwellers.cend(), space_room_scene::hasProp);
}

qint64 SpaceRoomScene::clockNow() const
{
    // Both looks count in milliseconds; the shared figure clock is multiplied by 1000 to match.
    return pixel_ ? spriteClock_.elapsed() : qint64(FigureClock::now() * 1000);
}

qint64 SpaceRoomScene::framePeriod() const
{
    return pixel_ ? FigureArt::framePeriodMs : FigureArt::propPeriodMs;
}

qint64 SpaceRoomScene::moment(qint64 now) const
{
    // Rounds down to the start of the frame: with a period of 200, 450 becomes 400. Times within
    // one frame therefore give the same pose.
    return now - now % framePeriod();
}

void SpaceRoomScene::followSprites()
{
    const bool move = figuresMove();
    // spriteMs_ is both the frame time and the sign that the clock runs, so a repeated call in the
    // same state changes nothing.
    if (move == spriteMs_.has_value())
        return;
    if (move) {
        // Restarted at zero for the pixel look; the drawn look reads the shared clock and is not
        // affected.
        spriteClock_.start();
        spriteMs_ = moment(clockNow());
        spriteFrames_.start(int(framePeriod()));
    } else {
        spriteFrames_.stop();
        spriteMs_.reset();
    }
    // Needed after stopping too: the poses are now taken without a time, and figures last drawn in
    // another pose get repainted.
    spriteTick();
}

void SpaceRoomScene::spriteTick()
{
    if (spriteMs_)
        spriteMs_ = moment(clockNow());
    if (model_.isEditing())
        return;
    for (const RoomDweller& d : model_.dwellers()) {
        // painted_ holds the pose and place of the last paint, so a figure that still looks the
        // same costs no repaint.
        const auto drawn = painted_.constFind(d.id);
        if (drawn != painted_.cend() && drawn->pose == poseOf(d))
            continue;
        update(dwellerRect(d.id));
        // The figure may have moved since it was painted, so its old place is repainted along with
        // the new one.
        if (drawn != painted_.cend())
            update(drawn->rect);
    }
    // The clock wakes for the frames at which a sprite changes (a step of
    // the bob, a blink, a wave), not for every frame.
    if (spriteMs_)
        spriteFrames_.start(int(std::clamp<qint64>(nextPoseMs() - clockNow(), 1, 1000)));
}

// Tries the coming frames one by one and returns the first at which some dweller's pose differs
// from its present one. With a period of 100 and a frame time of 500 it tries 600 to 1400; if
// nothing differs it returns 1500, so the clock looks again after about a second.
qint64 SpaceRoomScene::nextPoseMs() const
{
    const qint64 period = framePeriod();
    const qint64 now = spriteMs_.value_or(0);
    // One copy serves both loops, as poses is matched to it by index.
    const QList<RoomDweller> dwellers = model_.dwellers();
    QList<qint64> poses;
    for (const RoomDweller& d : dwellers)
        poses.append(poseAt(d, now));
    for (qint64 t = now + period; t < now + 1000; t += period)
        for (qsizetype i = 0; i < dwellers.size(); ++i)
            if (poseAt(dwellers.at(i), t) != poses.at(i))
                return t;
    return now + 1000;
}

qint64 SpaceRoomScene::poseOf(const RoomDweller& dweller) const
{
    return poseAt(dweller, spriteMs_);
}

// The result serves as a key for comparison: equal values are taken to mean the same picture. In
// the drawn look a dweller without a prop gives 0 at any time, so the clock alone never has it
// repainted, while one with a prop gives the frame time itself.
qint64 SpaceRoomScene::poseAt(const RoomDweller& dweller, std::optional<qint64> t) const
{
    // A drawn prop changes at every step of the clock.
    if (!pixel_)
        return t && space_room_scene::hasProp(dweller) ? *t : 0;
    // A person without an avatar is posed with default traits.
    return dweller.isPet ? FigureArt::pose(dweller.pet, t) : FigureArt::pose(dweller.avatar.value_or(AvatarTraits()), t);
}

QRect SpaceRoomScene::dwellerRect(const QString& dwellerId) const
{
    // A pixel's margin for the edges a rocking figure smooths.
    return space_room_scene::dwellerBox(scale_).translated(dwellerPoint(dwellerId)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void SpaceRoomScene::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowWatch_->follow();
    followSprites();
    // Shown, the figures are there to press again.
    toldTargets_.reset();
    // With the remembered list cleared, the comparison in tellTargets cannot match, so the event
    // goes out even for the same figures.
    tellTargets();
}

void SpaceRoomScene::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // figuresMove is false for a hidden widget, so this stops the sprite clock.
    followSprites();
    QAccessibleEvent gone(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&gone);
}

void SpaceRoomScene::tick()
{
    const qint64 now = clock_.elapsed();
    // A stroller keeps the timer running after its walk has ended, because rock draws from the
    // same clock.
    bool moving = model_.strolling().has_value() && !model_.reduceMotion();
    for (const Motion& m : std::as_const(motions_))
        moving = moving || now < m.start + m.duration;
    if (!moving || !isVisible())
        frames_.stop();
    // Also after stopping: this last repaint shows the figures at the ends of their motions.
    update();
}

double SpaceRoomScene::rock(const QString& dwellerId) const
{
    using namespace space_room_scene;
    if (model_.reduceMotion() || model_.strolling() != dwellerId || !Animations::enabled())
        return 0;
    const qint64 t = clock_.elapsed();
    // The cycle takes 720 ms. At 400 ms the phase is 2, with 40 of its 180 ms gone.
    const qint64 phase = (t / rockPhaseMs) % 4;
    const double progress = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(double(t % rockPhaseMs) / rockPhaseMs);
    // Adding 3 picks the entry before without going below zero at phase 0. In phase 2 the figure
    // eases from -2.5 to 0.
    const double from = rockAngles[(phase + 3) % 4];
    return from + (rockAngles[phase] - from) * progress;
}

// ---- Where things are -------------------------------------------------------------------

std::optional<QPointF> SpaceRoomScene::itemTarget(const QString& itemId) const
{
    const QHash<QString, QPointF> spots = model_.itemSpots();
    if (!spots.contains(itemId))
        return std::nullopt;
    const QPointF foot = RoomRules::viewPoint(spots.value(itemId), model_.turn(), scale_);
    // The spot is where the item stands; the centre of its target lies higher, over the figure.
    // dragTo adds the same lift back, and the two must stay equal or an item would jump when
    // dragged.
    return foot - QPointF(0, RoomRules::targetLift * RoomRules::targetSide * scale_);
}

QPointF SpaceRoomScene::dwellerPoint(const QString& dwellerId) const
{
    return RoomRules::viewPoint(shownSpot(dwellerId), model_.turn(), scale_);
}

std::optional<SpaceRoomScene::Hit> SpaceRoomScene::hitAt(QPointF point) const
{
    // Furniture is found by RoomPieceHit instead while the room is being edited.
    if (model_.isEditing())
        return std::nullopt;
    const double radius = RoomRules::targetSide * scale_ / 2;
    const QList<Item> items = model_.shownItems();
    // Items are tried before dwellers and each list from its end, the reverse of targets(). Where
    // targets overlap, an item wins over a dweller and a later entry over an earlier one.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const std::optional<QPointF> centre = itemTarget(items[i].id);
        if (centre && QLineF(*centre, point).length() <= radius)
            return Hit{true, items[i].id};
    }
    const QList<RoomDweller> dwellers = model_.dwellers();
    for (qsizetype i = dwellers.size() - 1; i >= 0; --i) {
        if (RoomDwellerFigure::frame(dwellers[i], dwellerPoint(dwellers[i].id), scale_).contains(point))
            return Hit{false, dwellers[i].id};
    }
    return std::nullopt;
}

// Hits carry just an id, so the item is looked up when it is needed. One that left between press
// and release gives nothing, and callers must allow for that.
std::optional<Item> SpaceRoomScene::itemById(const QString& id) const
{
    for (const Item& item : model_.shownItems()) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

std::optional<RoomDweller> SpaceRoomScene::dwellerById(const QString& id) const
{
    for (const RoomDweller& d : model_.dwellers()) {
        if (d.id == id)
            return d;
    }
    return std::nullopt;
}

// ---- Painting -------------------------------------------------------------------------------

const QImage& SpaceRoomScene::itemSprite(const Item& item, const QDateTime& now) const
{
    using namespace space_room_scene;
    const SceneAppearance look = WorldScene::appearance(item, now, Calendar::current());
    const bool calm = model_.isCalm();
    const double dpr = devicePixelRatioF();
    // Holds what tells one cached look from another. In calm mode the stage is written as fresh,
    // so items at different stages can share a sprite.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                            .arg(int(look.object))
                            .arg(int(calm ? DecayStage::fresh : look.stage))
                            .arg(int(look.urgency))
                            .arg(item.important.value_or(false))
                            .arg(scale_)
                            .arg(dpr)
                            .arg(Theme::background().current().rgba())
                            .arg(calm);
    auto it = sprites_.find(key);
    if (it != sprites_.end())
        return *it;
    // Checked before the insert, so the cache reaches 257 looks before it is emptied. Emptying
    // ends references handed out earlier, which is why paintRoom keeps a copy of the image.
    if (sprites_.size() > spriteLimit)
        sprites_.clear();
    // Device pixels per figure unit: at scale 1 on a display of ratio 2 it is 1.24, and the box of
    // 48 units becomes 60 pixels wide.
    const double unit = itemScale * scale_ * dpr;
    const QSize size(int(std::ceil(spriteBox.width() * unit)), int(std::ceil(spriteBox.height() * unit)));
    QImage sprite(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
        QPainter p(&sprite);
        p.scale(unit, unit);
        // Moves the base point from the origin to (24, 40), so that the parts left of it and above
        // it fall inside the image.
        p.translate(-spriteBox.topLeft());
        RoomItemFigure::paint(p, item, calm, now);
    }
    // Set after painting: the painter would otherwise apply the ratio itself, on top of the one
    // already in unit.
    sprite.setDevicePixelRatio(dpr);
    return *sprites_.insert(key, sprite);
}

void SpaceRoomScene::paintRoom(QPainter& painter) const
{
    using namespace space_room_scene;
    const WorldPainter world(model_.turn(), RoomRules::pivot);
    const QHash<QString, QPointF> spots = model_.itemSpots();
    const QDateTime now = model_.data().clock().now();
    QList<WorldPainter::Extra> extras;
    const bool editing = model_.isEditing();
    const std::optional<QString> picked = editing ? model_.editing().picked() : std::nullopt;
    const ZazorTokens::ModuleColors& colours = SceneArt::colors(WorldMap::tone(model_.space().kind));
    const RoomKit::Room room = model_.room();
    const QImage& under = backdrop(world, room, colours);
    RoomLayerKey key{under.cacheKey(), {}, colours.vivid.current().rgba(), colours.ink.current().rgba(), size()};
    for (const Item& item : editing ? QList<Item>() : model_.shownItems()) {
        // An item without a spot is drawn at the room's pivot.
        const QPointF spot = spots.value(item.id, RoomRules::pivot);
        const QPointF at = world.project(spot.x(), spot.y(), 0);
        // A shared copy: later lookups may rehash the cache.
        const QImage sprite = itemSprite(item, now);
        // In picture units: the sprite's pixels land one to one on the device.
        const QRectF target(at + spriteBox.topLeft() * itemScale, spriteBox.size() * itemScale);
        key.items.append({sprite.cacheKey(), target});
        // The y of the foot is handed over with the drawing, so that items can be ordered among
        // the furniture. Sprite and target are captured by value because the drawing runs later,
        // after these locals are gone.
        extras.append({at.y(), [sprite, target](QPainter& p) { p.drawImage(target, sprite); }});
    }
    // The backdrop's picture stands for the room, its look and the scale;
    // the items' pictures and places for the rest.
    if (key != roomLayerKey_ || roomLayer_.isNull()) {
        const double dpr = devicePixelRatioF();
        roomLayer_ = QImage((QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so the painter works in logical units and the scale below
        // leaves the ratio out. The backdrop does it the other way round.
        roomLayer_.setDevicePixelRatio(dpr);
        roomLayer_.fill(Qt::transparent);
        QPainter layer(&roomLayer_);
        // Drawn before the scale and the shift, as this picture already has the size of the whole
        // widget.
        layer.drawImage(QPointF(0, 0), under);
        layer.scale(scale_, scale_);
        layer.translate(-RoomRules::roomRect.topLeft());
        world.drawDepthOrdered(layer, room, colours.vivid.current(), colours.ink.current(), extras, {0, 0}, editing,
                               picked);
        roomLayerKey_ = std::move(key);
    }
    // When the key is unchanged this is the room's whole cost, so a moving dweller does not have
    // the furniture drawn again.
    painter.drawImage(QPointF(0, 0), roomLayer_);
}

const QImage& SpaceRoomScene::backdrop(const WorldPainter& world, const RoomKit::Room& room,
                                       const ZazorTokens::ModuleColors& colours) const
{
    const double dpr = devicePixelRatioF();
    const bool editing = model_.isEditing();
    const std::optional<QString> picked = editing ? model_.editing().picked() : std::nullopt;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                            .arg(model_.space().kind)
                            .arg(world.turn)
                            .arg(scale_)
                            .arg(dpr)
                            .arg(Theme::background().current().rgba())
                            .arg(colours.vivid.current().rgba())
                            .arg(editing)
                            .arg(picked.value_or(QString()));
    // The key does not describe the furniture, so the room is compared by value as well.
    if (key == backdropKey_ && room == backdropRoom_ && !backdrop_.isNull())
        return backdrop_;
    backdropKey_ = key;
    backdropRoom_ = room;
    backdrop_ = QImage((QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    backdrop_.fill(Qt::transparent);
    {
        QPainter p(&backdrop_);
        // The image has no ratio of its own yet, so it is part of the scale here and set on the
        // image once the painting is done.
        p.scale(scale_ * dpr, scale_ * dpr);
        p.translate(-RoomRules::roomRect.topLeft());
        world.drawBackdrop(p, model_.space().kind, room, colours.vivid.current(), colours.ink.current(), {0, 0}, editing,
                           picked);
    }
    backdrop_.setDevicePixelRatio(dpr);
    return backdrop_;
}

QImage SpaceRoomScene::dwellerSprite(const RoomDweller& dweller, bool held, qint64 pose) const
{
    const double dpr = devicePixelRatioF();
    const bool pixel = pixel_;
    const QString look = QStringLiteral("%1|%2|%3|%4")
                             .arg(scale_)
                             .arg(dpr)
                             .arg(Theme::background().current().rgba())
                             .arg(pixel);
    // One picture is kept per dweller and replaced when the record, hold, pose or look differs.
    // Place and rocking are left out, since paintDwellers applies them to the finished picture; a
    // walking figure can thus reuse its sprite.
    auto it = dwellerSprites_.find(dweller.id);
    if (it != dwellerSprites_.end() && it->dweller == dweller && it->held == held && it->pose == pose
        && it->look == look)
        return it->image;
    const QRectF box = space_room_scene::dwellerBox(scale_);
    QImage image((box.size() * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.scale(dpr, dpr);
        // The floor point goes where the box expects it, at (30, 80) for scale 1.
        RoomDwellerFigure::paintFigure(p, dweller, -box.topLeft(), scale_, held, 0, pixel, spriteMs_);
    }
    image.setDevicePixelRatio(dpr);
    dwellerSprites_.insert(dweller.id, {dweller, held, pose, look, image});
    return image;
}

void SpaceRoomScene::paintDwellers(QPainter& painter) const
{
    if (model_.isEditing())
        return;
    const std::optional<RoomRules::Held>& held = model_.heldDweller();
    const QRectF box = space_room_scene::dwellerBox(scale_);
    // Filled anew with what this paint shows, for spriteTick to compare against.
    painted_.clear();
    for (const RoomDweller& d : model_.dwellers()) {
        const qint64 pose = poseOf(d);
        const QImage sprite = dwellerSprite(d, held && held->id == d.id, pose);
        const QPointF at = dwellerPoint(d.id);
        painted_.insert(d.id, {dwellerRect(d.id), pose});
        const double angle = rock(d.id);
        // The shadow stays on the floor while the figure rocks.
        RoomDwellerFigure::paintShadow(painter, d, at, scale_, held && held->id == d.id);
        painter.save();
        if (angle != 0) {
            // Rocks about the figure's feet.
            const QPointF feet(at.x(), at.y() + 4 * scale_);
            // Needed only for a turned picture; an upright one is copied without smoothing, and
            // restore() switches it off again.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Moving to the feet, turning and moving back keeps the feet in place while the rest
            // swings.
            painter.translate(feet);
            painter.rotate(angle);
            painter.translate(-feet);
        }
        painter.drawImage(at + box.topLeft(), sprite);
        painter.restore();
    }
}

void SpaceRoomScene::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    paintRoom(painter);
    paintDwellers(painter);
    // Drawn last, so that the figures cannot cover the ring.
    if (FocusRing::shown(*this))
        FocusRing::paint(painter, QRectF(rect()), 0);
}

// ---- Pointer ---------------------------------------------------------------------------------

void SpaceRoomScene::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPress(event);
    else
        QWidget::mousePressEvent(event);
}

void SpaceRoomScene::leftPress(QMouseEvent* event)
{
    event->accept();
    if (model_.isEditing()) {
        takePiece(event->position());
        return;
    }
    // The press is only remembered here; whether it was a tap or a drag is settled by the moves
    // and the release.
    pressed_ = hitAt(event->position());
    pressPoint_ = event->position();
    dragging_ = false;
}

void SpaceRoomScene::dragTo(const Hit& hit, QPointF point)
{
    if (hit.isItem) {
        // The pointer is taken as the centre of the item's target, so the lift from itemTarget is
        // undone before the point is mapped to the floor.
        const QPointF foot = point + QPointF(0, RoomRules::targetLift * RoomRules::targetSide * scale_);
        model_.dragItem(hit.id, RoomRules::roomPoint(foot, model_.turn(), scale_));
    } else {
        model_.dragDweller(hit.id, RoomRules::roomPoint(point, model_.turn(), scale_));
    }
}

void SpaceRoomScene::mouseMoveEvent(QMouseEvent* event)
{
    if (model_.isEditing()) {
        movePiece(event);
        return;
    }
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        const std::optional<Hit> over = hitAt(event->position());
        setCursor(over ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    // Tested only until the drag begins: 5 points is still a tap, 6 starts a drag, and moving back
    // towards the press does not end it.
    if (!dragging_ && QLineF(pressPoint_, event->position()).length() < space_room_scene::dragDistance)
        return;
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    dragTo(*pressed_, event->position());
}

void SpaceRoomScene::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && model_.isEditing()) {
        pieceGrab_.reset();
        // Does nothing when the press had found no piece.
        model_.editing().dropPiece();
        setCursor(Qt::OpenHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the model is called, so that whatever its signals set off finds no press in
    // progress.
    const Hit hit = *std::exchange(pressed_, std::nullopt);
    if (dragging_) {
        // The release can be further on than the last move, so the figure is brought to it before
        // being dropped.
        dragTo(hit, event->position());
        if (hit.isItem)
            model_.dropItem();
        else
            model_.dropDweller();
    } else {
        open(hit);
    }
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

void SpaceRoomScene::open(const Hit& hit)
{
    if (hit.isItem) {
        if (const std::optional<Item> item = itemById(hit.id))
            Q_EMIT model_.openItemRequested(*item);
    } else if (const std::optional<RoomDweller> d = dwellerById(hit.id)) {
        dwellerTapped(*d);
    }
}

void SpaceRoomScene::dwellerTapped(const RoomDweller& dweller)
{
    // The model is told first, so receivers of the signal find the dweller already opened there.
    model_.openDweller(dweller);
    Q_EMIT dwellerOpened(dweller);
}

// ---- Keyboard and screen readers --------------------------------------------------------------

bool SpaceRoomScene::focusNextPrevChild(bool next)
{
    // Tab picks the pieces while the room is furnished; otherwise it leaves
    // the room, whose figures screen readers press as buttons.
    if (model_.isEditing())
        return cyclePieces(next);
    return QWidget::focusNextPrevChild(next);
}

// The position in this list is the cell's index. Since it is rebuilt on each call, an index holds
// only until the items or dwellers change.
QList<SpaceRoomScene::Hit> SpaceRoomScene::targets() const
{
    // Dwellers first: the items' targets lie over them.
    QList<Hit> hits;
    if (model_.isEditing())
        return hits;
    for (const RoomDweller& d : model_.dwellers())
        hits.append({false, d.id});
    for (const Item& item : model_.shownItems())
        hits.append({true, item.id});
    return hits;
}

int SpaceRoomScene::cellCount() const
{
    return int(targets().size());
}

QString SpaceRoomScene::cellLabel(int index) const
{
    const QList<Hit> hits = targets();
    // An index kept from before a change may be out of range; it gets an empty label instead of a
    // read past the end.
    if (index < 0 || index >= hits.size())
        return {};
    const Hit& hit = hits.at(index);
    if (hit.isItem) {
        const std::optional<Item> item = itemById(hit.id);
        return item ? RoomItemFigure::label(*item, model_.isCalm(), model_.data().clock().now()) : QString();
    }
    const std::optional<RoomDweller> d = dwellerById(hit.id);
    return d ? RoomDwellerFigure::label(*d) : QString();
}

QRectF SpaceRoomScene::cellArea(int index) const
{
    const QList<Hit> hits = targets();
    if (index < 0 || index >= hits.size())
        return {};
    const Hit& hit = hits.at(index);
    if (hit.isItem) {
        const std::optional<QPointF> centre = itemTarget(hit.id);
        const double r = RoomRules::targetSide * scale_ / 2;
        // The square around the item's circular target; cellContains narrows it to the circle.
        return centre ? QRectF(centre->x() - r, centre->y() - r, 2 * r, 2 * r) : QRectF();
    }
    const std::optional<RoomDweller> d = dwellerById(hit.id);
    return d ? RoomDwellerFigure::frame(*d, dwellerPoint(d->id), scale_) : QRectF();
}

bool SpaceRoomScene::cellContains(int index, QPointF point) const
{
    const QList<Hit> hits = targets();
    if (index < 0 || index >= hits.size())
        return false;
    const QRectF area = cellArea(index);
    // An item's target takes presses in its circle only.
    if (hits.at(index).isItem)
        return QLineF(area.center(), point).length() <= area.width() / 2;
    return area.contains(point);
}

void SpaceRoomScene::pressCell(int index)
{
    const QList<Hit> hits = targets();
    // Ignored while a figure is held, so that a press from a screen reader cannot open something
    // in the middle of a drag.
    if (index >= 0 && index < hits.size() && !model_.heldItem() && !model_.heldDweller())
        open(hits.at(index));
}

void SpaceRoomScene::tellTargets()
{
    QStringList ids;
    for (const Hit& hit : targets())
        ids.append(hit.id);
    // follow calls this at every change of the model, so the event goes out only when the figures
    // or their order differ. A figure that merely moved is not announced.
    if (ids == toldTargets_)
        return;
    toldTargets_ = ids;
    QAccessibleEvent changed(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&changed);
}

// ---- Furnishing ------------------------------------------------------------------------------

void SpaceRoomScene::takePiece(QPointF point)
{
    SpaceRoomEditing& editing = model_.editing();
    const RoomKit::Room room = model_.room();
    // Set even when no piece lies under the pointer; movePiece then treats the moves as part of
    // this press rather than as hovering.
    pieceGrab_ = point;
    // The piece is looked for at the point in the view, while the grab is passed as a floor point,
    // the form in which dragPiece later gets the pointer.
    editing.takePiece(RoomPieceHit::pieceAt(room, model_.turn(), scale_, point),
                      RoomRules::roomPoint(point, model_.turn(), scale_));
}

void SpaceRoomScene::movePiece(QMouseEvent* event)
{
    SpaceRoomEditing& editing = model_.editing();
    // Covers hovering, and also a drag that was not begun by a press in this room.
    if (!(event->buttons() & Qt::LeftButton) || !pieceGrab_) {
        const bool over = RoomPieceHit::pieceAt(model_.room(), model_.turn(), scale_, event->position()).has_value();
        setCursor(over ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    // A press beside every piece holds nothing, and the whole drag with it.
    if (!editing.heldPiece())
        return;
    setCursor(Qt::ClosedHandCursor);
    editing.dragPiece(RoomRules::roomPoint(event->position(), model_.turn(), scale_));
}

bool SpaceRoomScene::cyclePieces(bool next)
{
    const QList<RoomKit::Piece> pieces = model_.room().pieces;
    SpaceRoomEditing& editing = model_.editing();
    // Tab moves the focus as usual when there is nothing to step through, or while a held piece
    // must not lose its pick.
    if (!hasFocus() || pieces.isEmpty() || editing.heldPiece())
        return QWidget::focusNextPrevChild(next);
    // Stays -1 when nothing is picked or the picked piece is no longer in the room.
    qsizetype at = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (editing.picked() == pieces[i].id)
            at = i;
    // With three pieces and none picked, Tab goes to 0 and Shift+Tab to 2. From 2, Tab gives 3,
    // which is past the end: the pick is cleared and the focus leaves the room.
    const qsizetype to = at < 0 ? (next ? 0 : pieces.size() - 1) : at + (next ? 1 : -1);
    if (to < 0 || to >= pieces.size()) {
        editing.pick(std::nullopt);
        return QWidget::focusNextPrevChild(next);
    }
    editing.pick(pieces[to].id);
    // Tells Qt that the key has been dealt with, so the focus stays on the scene.
    return true;
}
