/*
 * Paints the spaces map as a stack of passes over one scene: sky, city ground, traffic, districts
 * with their houses and signs, stepping residents, task flags and the tint of the hour. `all` runs
 * the passes in stacking order, and a caller can also run one alone, for instance to keep some as
 * layers and repaint others. The sky and the tint work in view points, while the passes given a
 * camera apply it between a save and a restore. Where a pass takes `only`, that region selects
 * what is drawn but sets no clip. The bounds functions share their position formulas with the
 * painting, so both must change together. Clouds, walkers and flags are cached in static variables
 * without a lock, so painting has to stay on one thread.
 */
#include "DozudOru/world/map/SpacesMapPainter.h"

#include "DozudOru/world/map/SpacesMapRules.h"
#include "DozudOru/world/FigureArt.h"
#include "ZazorKit/scene/RoomKit.h"
#include "ZazorWorld/painter/CityPainter.h"
#include "ZazorWorld/painter/WorldPainter.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/BlurredShadow.h"
#include "l10n/generated/Spaces.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <array>
#include <cmath>

namespace SpacesMapPainter {

namespace {

QFont font(int pixels, QFont::Weight weight)
{
    // The size is in pixels rather than typographic points, so text keeps its proportion to the
    // tags and boards under the painter's scale, whatever the screen's dpi.
    QFont f;
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

QColor alpha(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Leaves its own pen set on the painter, so callers draw it inside their own save and restore.
void plus(QPainter& painter, QPointF c, const QColor& color)
{
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.drawLine(c - QPointF(5, 0), c + QPointF(5, 0));
    painter.drawLine(c - QPointF(0, 5), c + QPointF(0, 5));
}

void padlock(QPainter& painter, QPointF c, const QColor& color)
{
    QPainterPath path;
    path.addRect(QRectF(-4, -1, 8, 6));
    path.moveTo(-2.5, -1);
    path.lineTo(-2.5, -3.5);
    // The arc starts at 180 degrees, the left end where the line before it stopped, and the
    // negative sweep runs clockwise over the top to (2.5, -3.5). A positive sweep would bend the
    // shackle down into the body.
    path.arcTo(QRectF(-2.5, -6, 5, 5), 180, -180);
    path.lineTo(2.5, -1);
    painter.save();
    painter.translate(c);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

// The top of a district's land.
QColor landColor(const MapDistrict& district, ColorScheme scheme)
{
    return (district.isNew ? Theme::grassDark() : Theme::grass()).resolve(scheme);
}

// Whether a rectangle in the painter's coordinates paints into `only`
// (view points); all do without it.
bool paintsInto(const QPainter& painter, const QRectF& rect, const QRegion* only)
{
    // The world transform leads to view points, the units of `only`, and leaves out the device's
    // pixel ratio. The extra point on each side allows for smooth edges that bleed past the
    // rectangle.
    return !only || only->intersects(painter.transform().mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1));
}

// Fills a rectangle of the view, or only the parts of it in `only`.
void fillOver(QPainter& painter, const QRectF& rect, const QColor& color, const QRegion* only)
{
    if (!only) {
        painter.fillRect(rect, color);
        return;
    }
    // Strips are cut against `rect` directly, so the painter must be in view points here, with no
    // camera applied. They must also not overlap: the translucent tint would darken a shared area
    // twice.
    for (const QRect& strip : SpacesMapRules::strips(*only))
        painter.fillRect(rect & QRectF(strip), color);
}

// How many device pixels one picture point covers under the painter.
double deviceScale(const QPainter& painter)
{
    // The determinant is the factor by which areas grow, so its root is the factor for lengths: a
    // camera scale of 1.5 on a screen of ratio 2 gives a determinant of 9 and a scale of 3. The
    // lower limit keeps a collapsed transform from yielding a scale of zero.
    const QTransform& m = painter.deviceTransform();
    return std::max(std::sqrt(std::abs(m.determinant())), 0.01);
}

// The house of a space: its own room, turned with the plot.
void house(QPainter& painter, const WorldPainter& world, const Space& space, const ZazorTokens::ModuleColors& colors,
           double x, double y, ColorScheme scheme)
{
    const RoomKit::Room room = RoomKit::room(WorldMap::kind(space.kind), space.room);
    world.drawRoom(painter, space.kind, room, colors.vivid.resolve(scheme), colors.ink.resolve(scheme), {}, {x, y},
                   false, std::nullopt);
}

// A lifted house over its soft shadow, a tinted copy of itself lowered by
// `drop` points.
void liftedHouse(QPainter& painter, const WorldPainter& world, const Space& space,
                 const ZazorTokens::ModuleColors& colors, double x, double y, ColorScheme scheme)
{
    constexpr double radius = 10;
    constexpr double drop = 16;
    // The plot's corners from the floor to above the walls hold the whole room.
    QRectF bounds;
    for (const double z : {0.0, WorldPainter::wallHeight + 1})
        bounds |= world.polygon({{x, y, z}, {x + 9, y, z}, {x + 9, y + 9, z}, {x, y + 9, z}}).boundingRect();
    // Leaves three blur radii, 30 points, on every side and 16 more at the bottom, where the
    // shadow is shifted, so its soft edge has room to fade out.
    bounds.adjust(-3 * radius, -3 * radius, 3 * radius, 3 * radius + drop);
    BlurredShadow::paint(painter, bounds, alpha(Theme::text().resolve(scheme), 0.25), radius, QPointF(0, drop),
                         [&](QPainter& p) { house(p, world, space, colors, x, y, scheme); });
}

} // namespace

namespace {

// The two clouds' left ends: each crosses the view, A every 48 seconds and
// B every 62, one step every skyStep.
std::array<double, 2> cloudsAt(double width, double t)
{
    // Time is rounded down to a whole step, so all calls within one step agree on the positions.
    // With a width of 760 and `at` 24, cloud A is halfway: 1000 * 0.5 - 154 = 346. It starts at
    // -154, where its 72 points are still wholly left of the view.
    const double at = std::floor(t / skyStep) * skyStep;
    return {(width + 240) * std::fmod(at, 48) / 48 - 120 - 34, (width + 240) * std::fmod(at, 62) / 62 - 120 - 90 - 34};
}

} // namespace

// The rectangles `sky` paints its clouds into, in view points. Their tops and sizes are written
// out again there, so a change to one needs the same change in the other; otherwise a region built
// from these bounds misses part of a cloud.
QList<QRectF> cloudBounds(QSizeF size, double t)
{
    const std::array<double, 2> x = cloudsAt(size.width(), t);
    return {QRectF(x[0], 21, 72, 30), QRectF(x[1], 77, 72, 30)};
}

namespace {

// Places a picture drawn for the painter's device at whole device pixels
// of the painter's point `at`: copied there, never resampled.
void placeOnPixels(QPainter& painter, QPointF at, const QImage& picture)
{
    // The point is mapped with the full device transform and rounded to a whole pixel before being
    // divided by the ratio again. At ratio 2, a device x of 101.4 becomes 101 and is drawn at 50.5
    // points, which is pixel 101 exactly. `picture` must already be drawn at the device's scale,
    // since the camera's zoom no longer applies after the reset.
    const QPointF device = painter.deviceTransform().map(at);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    painter.save();
    painter.resetTransform();
    // resetTransform() leaves the device's own ratio: place in its points.
    const QPoint topLeft = device.toPoint() + picture.offset();
    painter.drawImage(QRectF(QPointF(topLeft) / ratio, QSizeF(picture.size()) / ratio), picture);
    painter.restore();
}

// A cloud, its two ellipses as one shape, drawn once for its colour and the
// device's pixel ratio: every step of the sky only places it. Filling the
// smooth shape anew at every frame cost more than the rest of the sky.
const QImage& cloudPicture(const QColor& color, qreal ratio)
{
    // One picture is kept, and the returned reference shows whatever was made last, so it is to be
    // used before the next call with another colour or ratio.
    static QImage made;
    static QRgb madeColor = 0;
    static qreal madeRatio = 0;
    if (made.isNull() || madeColor != color.rgba() || madeRatio != ratio) {
        // toSize() rounds to the nearest pixel and may round down: at ratio 1.1 the width of 79.2
        // becomes 79. The added pixel keeps the cloud's right and bottom edges from being cut off.
        QImage picture(QSizeF(QSizeF(72, 30) * ratio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        QPainterPath cloud;
        cloud.addEllipse(QRectF(0, 8, 68, 22));
        cloud.addEllipse(QRectF(32, 0, 40, 22));
        // The ellipses overlap, and the default odd-even rule would leave a hole there. Filling
        // them one by one would instead make the translucent overlap denser.
        cloud.setFillRule(Qt::WindingFill);
        p.fillPath(cloud, color);
        p.end();
        made = picture;
        madeColor = color.rgba();
        madeRatio = ratio;
    }
    return made;
}

} // namespace

// Fills the background first, then places the clouds over it. A cloud that touches `only` is
// placed whole, so when repainting a part, a clip on the painter is what keeps the translucent
// cloud from building up outside the region.
void sky(QPainter& painter, QSizeF size, double t, ColorScheme scheme, const QRegion* only)
{
    fillOver(painter, QRectF(QPointF(), size), Theme::sky().resolve(scheme), only);
    const std::array<double, 2> x = cloudsAt(size.width(), t);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QImage& cloud = cloudPicture(alpha(Theme::surface().resolve(scheme), 0.75), ratio);
    for (const QRectF& bounds : {QRectF(x[0], 21, 72, 30), QRectF(x[1], 77, 72, 30)})
        if (paintsInto(painter, bounds, only))
            placeOnPixels(painter, bounds.topLeft(), cloud);
}

void cityGround(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene)
{
    if (!scene.city)
        return;
    painter.save();
    camera.apply(painter);
    CityPainter(scene.phase(), scene.scheme).ground(painter, *scene.city);
    painter.restore();
}

void cityMovers(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene, const QRegion* only)
{
    if (!scene.city)
        return;
    painter.save();
    camera.apply(painter);
    // Walkers are drawn for the pixels they will cover: ratio 2 at a camera scale of 1.25 asks for
    // a resolution of 2.5. Under reduced motion the traffic gets a fixed time of 0.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    CityPainter(scene.phase(), scene.scheme)
        .movers(painter, *scene.city, scene.reduceMotion ? 0 : scene.t, scene.reduceMotion,
                walkerSymbols(ratio * camera.scale, scene.pixelLook, scene.spriteMs), only);
    painter.restore();
}

const CityPainter::Symbols& walkerSymbols(double resolution, bool pixel, std::optional<qint64> t)
{
    // Few resolutions ever come up (the camera's zoom steps times the
    // screens' ratios); each is drawn once in each look, the pixel one once
    // a pose (which every person shares at a moment).
    const QList<AvatarTraits>& looks = CityPainter::walkerLooks();
    // Resolutions are limited to 1 to 4 and rounded to halves, which gives buckets 2 to 8: 1.3
    // becomes bucket 3 and is drawn at 1.5.
    const qint64 bucket = std::lround(std::clamp(resolution, 1.0, 4.0) * 2);
    // Pixel pictures take negative keys and smooth ones positive, so the two looks never share an
    // entry. A bucket stays below 16, so poses do not collide either: bucket 3 in pose 2 gives -(3
    // + 48) = -51. The smooth key leaves the pose out, so the picture made first serves every
    // later `t`.
    const qint64 key = pixel ? -(bucket + 16 * (1 + FigureArt::pose(looks.first(), t))) : bucket;
    // The result refers into this hash, and a later call that inserts an entry may move it, so
    // callers should use it at once and not hold on to it.
    static QHash<qint64, CityPainter::Symbols> made;
    auto it = made.find(key);
    if (it != made.end())
        return *it;
    const double r = double(bucket) / 2.0;
    const QSizeF frame = CityPainter::walkerFigure;
    CityPainter::Symbols symbols;
    for (qsizetype i = 0; i < looks.size(); ++i) {
        QImage figure((frame * r).toSize(), QImage::Format_ARGB32_Premultiplied);
        figure.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is changed and stored below.
            QPainter p(&figure);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(r, r);
            FigureArt::person(p, looks.at(i), frame, pixel, std::nullopt, std::nullopt, t);
        }
        // Marks the picture as having r pixels to a point, so it measures `walkerFigure` in points
        // at every bucket and a sharper one does not come out larger.
        figure.setDevicePixelRatio(r);
        symbols.insert(CityPainter::walkerSymbol(i), figure);
    }
    return *made.insert(key, symbols);
}

void freeCell(QPainter& painter, double x, double y, ColorScheme scheme)
{
    const WorldPainter iso;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(alpha(Theme::grassDark().resolve(scheme), 0.35));
    // The patch is inset by 0.3 from each side of the 9 by 9 plot, so its edge stays clear of the
    // plot's border.
    painter.drawPath(
        iso.polygon({{x + 0.3, y + 0.3, 0}, {x + 8.7, y + 0.3, 0}, {x + 8.7, y + 8.7, 0}, {x + 0.3, y + 8.7, 0}}));
    // Fades the disc and the plus but not the patch already drawn. It multiplies the painter's
    // opacity, so a fade set by the caller still counts; the disc ends at 0.9 * 0.45, about 0.4.
    painter.setOpacity(painter.opacity() * 0.45);
    const QPointF c = iso.project(x + 4.5, y + 4.5, 0);
    painter.setBrush(alpha(Theme::surface().resolve(scheme), 0.9));
    painter.drawEllipse(c, 11, 11);
    plus(painter, c, Theme::primary().resolve(scheme));
    painter.restore();
}

void space(QPainter& painter, const SpacesMapScene& scene, const Space& space, bool lifted, bool showsName, double x,
           double y, PaintedTexts::List* texts)
{
    const ZazorTokens::ModuleColors& colors = SpacesMapRules::plotColors(space.kind);
    const double s = WorldMap::overviewScale(space.favorite.value_or(false), scene.isInside(space.id));
    painter.save();
    // Moving to the plot's centre, scaling and moving back keeps that centre in place, so a house
    // of another overview scale grows or shrinks on its own plot instead of sliding across the
    // map.
    const QPointF c = WorldPainter().project(x + 4.5, y + 4.5, 0);
    painter.translate(c);
    painter.scale(s, s);
    painter.translate(-c);
    const qint64 turn = space.map && space.map->turn ? *space.map->turn : 0;
    // The turn goes into the projection, about the plot's centre. The name tag below uses the same
    // projection and so follows the house around. A space without a stored turn counts as 0.
    const WorldPainter world(turn, QPointF(x + 4.5, y + 4.5));
    if (lifted) {
        // Comes after the scaling, so the lift is 14 points times the overview scale, and it
        // carries the name tag along with the house.
        painter.translate(0, -14);
        liftedHouse(painter, world, space, colors, x, y, scene.scheme);
    } else {
        house(painter, world, space, colors, x, y, scene.scheme);
    }
    if (showsName) {
        const QString text = SpacesMapRules::nameTag(space);
        const QPointF p = world.project(x + 7.7, y + 7.7, 0.4);
        // The width is estimated from the number of characters rather than measured: 10 characters
        // give 74 + 22 = 96 points.
        const double w = 7.4 * double(text.size()) + 22;
        QPainterPath tag;
        tag.addRoundedRect(QRectF(p.x() - w / 2, p.y() - 11, w, 22), 11, 11);
        const QColor fill = colors.ink.resolve(scene.scheme);
        painter.fillPath(tag, fill);
        painter.setFont(font(12, QFont::Bold));
        PaintedTexts::draw(painter, QRectF(p.x() - w / 2, p.y() - 11, w, 22), text,
                           Theme::surface().resolve(scene.scheme), fill, texts);
    }
    painter.restore();
}

void edge(QPainter& painter, bool locked, const QRectF& strip, ColorScheme scheme)
{
    const WorldPainter iso;
    painter.save();
    // Multiplies with the band's own 0.4: a locked band ends at an opacity of 0.1 and an open one
    // at 0.24. The disc and its sign are faded by the same factor.
    painter.setOpacity(painter.opacity() * (locked ? 0.25 : 0.6));
    const QPainterPath band = iso.polygon({{strip.left(), strip.top(), 0},
                                        {strip.right(), strip.top(), 0},
                                        {strip.right(), strip.bottom(), 0},
                                        {strip.left(), strip.bottom(), 0}});
    painter.setBrush(alpha((locked ? Theme::surface2() : Theme::grassDark()).resolve(scheme), 0.4));
    QPen dashed(Theme::borderStrongSoft().resolve(scheme), 1.2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dash lengths in pen widths, so dividing by 1.2 gives dashes and gaps of 8 points.
    // The label's outline does the same with its width of 1.4.
    dashed.setDashPattern({8 / 1.2, 8 / 1.2});
    painter.setPen(dashed);
    painter.drawPath(band);
    const QPointF c = iso.project(strip.center().x(), strip.center().y(), 0);
    painter.setBrush(Theme::surface().resolve(scheme));
    painter.setPen(QPen(Theme::borderStrongSoft().resolve(scheme), 1.2));
    painter.drawEllipse(c, 13, 13);
    if (locked)
        padlock(painter, c, Theme::textMuted().resolve(scheme));
    else
        plus(painter, c, Theme::primary().resolve(scheme));
    painter.restore();
}

// The figure's frame around its standing point, from 30 above to 2 below: for (100, 100) it runs
// from (88, 70) to (112, 102). Painting and the test against `only` both use it, so a figure is
// not skipped while its frame is in the region.
QRectF residentFigureRect(QPointF p)
{
    return {p.x() - 12, p.y() - 14 - 16, 24, 32};
}

// Both the still figures of `resident` and the stepping ones of `movingFigures` come through here,
// which keeps them in the same place when the scene changes from one to the other.
void residentFigure(QPainter& painter, const MapResident& resident, QPointF p, bool pixel, std::optional<qint64> t)
{
    const QRectF frame = residentFigureRect(p);
    painter.save();
    painter.translate(frame.topLeft());
    FigureArt::person(painter, resident.avatar, frame.size(), pixel, std::nullopt, std::nullopt, t);
    painter.restore();
}

// Draws the shadow, the figure and the name tag in that order, so the tag covers the feet. With
// `figure` false, the shadow and tag remain and the figure is left to `movingFigures`. `ground` is
// not painted; it is needed to work out the colour behind the text.
void resident(QPainter& painter, const MapResident& resident, QPointF p, const QColor& ground, ColorScheme scheme,
              bool pixel, PaintedTexts::List* texts, bool figure)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(alpha(Theme::borderStrongSoft().resolve(scheme), 0.6));
    painter.drawEllipse(QRectF(p.x() - 8, p.y() - 2.4, 16, 4.8));
    if (figure)
        residentFigure(painter, resident, p, pixel);
    if (!resident.name.isEmpty()) {
        const QString t = WorldMap::shortName(resident.name);
        const double w = 2 * (3.2 * double(t.size()) + 12);
        const QRectF rect(p.x() - w / 2, p.y() + 3, w, 12);
        QPainterPath tag;
        tag.addRoundedRect(rect, 6, 6);
        const QColor fill = alpha(Theme::surface().resolve(scheme), 0.92);
        painter.fillPath(tag, fill);
        painter.setFont(font(8, QFont::DemiBold));
        // The tag is only 0.92 opaque, so the colour reported behind the text is the tag's fill
        // laid over the land, not the fill alone.
        PaintedTexts::draw(painter, rect, t, Theme::text().resolve(scheme), PaintedTexts::over(fill, ground), texts);
    }
    painter.restore();
}

void districtLabel(QPainter& painter, const WorldMap::DistrictLayout& layout, bool isNew, ColorScheme scheme,
                   PaintedTexts::List* texts)
{
    if (layout.title.isEmpty())
        return;
    const QPointF l = WorldMap::labelPoint(layout);
    // Projects the label's point by hand: 14 points across for each unit of x - y, 8 down for each
    // unit of x + y and 16 up for each unit of height. A point (10, 4) lands at x 84 and at y 112
    // less the board's height.
    const QPointF b((l.x() - l.y()) * 14, (l.x() + l.y()) * 8 - WorldMap::districtLabelZ * 16);
    painter.save();
    painter.setPen(QPen(Theme::borderStrongSoft().resolve(scheme), 1.4));
    // The post goes first, and the board then covers its upper half, leaving the lower 13 points
    // to show. An empty title has already returned, so no bare post is left standing.
    painter.drawLine(b, b + QPointF(0, 26));
    const double w = 7.6 * double(layout.title.size()) + 24;
    const QRectF board(b.x() - w / 2, b.y() - 13, w, 26);
    QPen outline(isNew ? Theme::borderStrongSoft().resolve(scheme) : Theme::primary().resolve(scheme), 1.4,
                 isNew ? Qt::CustomDashLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (isNew)
        outline.setDashPattern({5 / 1.4, 5 / 1.4});
    painter.setPen(outline);
    const QColor fill = Theme::surface().resolve(scheme);
    painter.setBrush(fill);
    painter.drawRoundedRect(board, 13, 13);
    painter.setFont(font(13, QFont::Bold));
    PaintedTexts::draw(painter, board, layout.title, Theme::text().resolve(scheme), fill, texts);
    painter.restore();
}

namespace {

// The last steps of the district pass, over the residents: the boards
// (with no room open) and the lamp glow.
void overFigures(QPainter& painter, const SpacesMapScene& scene, PaintedTexts::List* texts)
{
    if (!scene.insideId) {
        // Layouts and districts are paired by index. Taking the shorter list keeps the loop within
        // both when their lengths differ; the surplus is not drawn. The other passes over
        // districts do the same.
        const qsizetype n = std::min(scene.layouts.size(), scene.districts.size());
        for (qsizetype i = 0; i < n; ++i)
            districtLabel(painter, scene.layouts.at(i), scene.districts.at(i).isNew, scene.scheme, texts);
    }
    if (scene.city)
        CityPainter(scene.phase(), scene.scheme).glow(painter, *scene.city);
}

} // namespace

// Draws back to front: the city's things, then each district's land, paths, free plots and houses,
// and after all districts the edges, residents, boards and glow. With a room open, the free plots,
// edges, residents and boards are left out. Texts are collected into `texts` along the way when it
// is given.
void map(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene, PaintedTexts::List* texts)
{
    painter.save();
    camera.apply(painter);
    const ColorScheme scheme = scene.scheme;
    const WorldCity::DayPhase phase = scene.phase();
    if (scene.city)
        CityPainter(phase, scheme).things(painter, *scene.city);
    const WorldPainter iso;
    const bool open = scene.insideId.has_value();
    const qsizetype n = std::min(scene.layouts.size(), scene.districts.size());
    for (qsizetype i = 0; i < n; ++i) {
        const WorldMap::DistrictLayout& layout = scene.layouts.at(i);
        const MapDistrict& district = scene.districts.at(i);
        const QRectF& land = layout.land;
        iso.box(painter, landColor(district, scheme), land.left(), land.top(), CityPainter::groundTop, land.width(),
                land.height(), 1.4);
        for (const QRectF& path : WorldMap::paths(layout))
            iso.tile(painter, Theme::floorLight().resolve(scheme), path.left(), path.top(), path.width(), path.height(),
                     -1.18);
        if (!open) {
            for (const WorldMap::Cell& cell : WorldMap::freeCells(layout)) {
                const QPointF c = SpacesMapRules::corner(layout, cell);
                freeCell(painter, c.x(), c.y(), scheme);
            }
        }
        // A space needs a cell to stand on: with five spaces and four cells, the fifth is not
        // drawn. `eachPlacedIsland` has the same limit, so no flag appears without a house.
        const qsizetype spaces = std::min(district.spaces.size(), layout.cells.size());
        for (qsizetype k = 0; k < spaces; ++k) {
            const Space& s = district.spaces.at(k);
            // The cell comes from the scene rather than straight from the layout.
            // `eachPlacedIsland` asks in the same way, which keeps flags and dust over the house
            // they belong to.
            const QPointF c = SpacesMapRules::corner(layout, scene.cellOf(i, k));
            space(painter, scene, s, scene.isLifted(s.id), !scene.isInside(s.id), c.x(), c.y(), texts);
        }
    }
    if (!open) {
        // A loop of its own, after all the land is down, so that the land of a later district
        // cannot cover the edge signs of an earlier one.
        for (qsizetype i = 0; i < n; ++i) {
            if (!SpacesMapRules::reshapes(scene.districts.at(i), scene.hasOnLand))
                continue;
            const WorldMap::DistrictLayout& layout = scene.layouts.at(i);
            for (const WorldMap::Edge& e : WorldMap::edges(layout))
                edge(painter, e.locked, WorldMap::strip(layout, e.side), scheme);
        }
        for (qsizetype i = 0; i < n; ++i) {
            const MapDistrict& district = scene.districts.at(i);
            // When `spriteMs` is set, the residents get only their shadow and name here. This
            // picture then holds no figure that would show through behind the stepping one.
            for (const SpacesMapRules::ResidentSlot& slot : SpacesMapRules::residentSlots(district, scene.layouts.at(i)))
                resident(painter, slot.resident, slot.point, landColor(district, scheme), scheme,
                         scene.pixelLook, texts, !scene.spriteMs);
        }
    }
    // The signboards and the city's glow stay in the kept layers while the
    // figures step: drawn again at every frame of the traffic they cost
    // more than the figures do. They stand behind the residents, whom
    // they never meet.
    overFigures(painter, scene, texts);
    painter.restore();
}

void movingFigures(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene, const QRegion* only)
{
    // Without a sprite time, `map` has already drawn the figures, and drawing them here would
    // double them.
    if (!scene.spriteMs)
        return;
    painter.save();
    camera.apply(painter);
    // The condition and the slots match those in `map`, so each figure stands on the shadow
    // painted there and none appears while a room is open.
    if (!scene.insideId) {
        const qsizetype n = std::min(scene.layouts.size(), scene.districts.size());
        for (qsizetype i = 0; i < n; ++i)
            for (const SpacesMapRules::ResidentSlot& slot :
                 SpacesMapRules::residentSlots(scene.districts.at(i), scene.layouts.at(i)))
                if (paintsInto(painter, residentFigureRect(slot.point), only))
                    residentFigure(painter, slot.resident, slot.point, scene.pixelLook, scene.spriteMs);
    }
    painter.restore();
}

namespace {

// The height of a task flag's pole top over the plot centre `c` of the
// k-th space of its district, bobbing with the time `t`.
double flagAnchor(const SpacesMapScene& scene, qsizetype k, QPointF c, double t)
{
    // The flag swings 7 points either way every 3.2 seconds, and each next space runs 0.6 seconds
    // ahead, so neighbours do not move in step. For k = 0 at 0.8 seconds the sine is 1 and the
    // flag is at its lowest, as y grows downwards. Reduced motion stops the clock but keeps the
    // offsets between flags.
    const double tau = scene.reduceMotion ? 0 : t;
    const double b = std::sin(2 * M_PI * (0.6 * double(k) + tau) / 3.2);
    return c.y() - WorldMap::labelZ * 16 + 7 * b;
}

// Estimated from the number of characters, 104 points for 10. The bounds, the cached picture and
// its placing all rely on this one width.
double flagWidth(const QString& text)
{
    return 7 * double(text.size()) + 34;
}

// A flag w wide with its outline, down to the pole's foot, for the pole's
// top at (m, kk).
QRectF flagRect(double m, double kk, double w)
{
    // Starts 1 point above the capsule, whose top is at kk - 32, and ends at kk + 26.5, 1 point
    // below the foot's dot, which reaches kk + 25.5.
    return {m - w / 2 - 1, kk - 33, w + 2, 59.5};
}

} // namespace

namespace {

// A task flag, its outlined capsule and its text, drawn once for its look
// and the painter's scale: the bobbing flags are only placed, where their
// smooth outlines and texts cost most of a frame of the markers.
const QImage& flagPicture(const QString& text, const QColor& vivid, const QColor& fill, const QColor& ink,
                          const QFont& face, double scale)
{
    struct Made {
        QString text;
        QRgb vivid, fill, ink;
        QImage picture;
    };
    // The returned reference points into this list, and the next call may clear it or move its
    // entries, so the picture has to be placed before another is asked for. `face` is not part of
    // the comparison, so all callers must pass the same font.
    static QList<Made> made;
    static double madeScale = 0;
    // Pictures of another scale are of no more use: the camera has moved on.
    if (madeScale != scale) {
        made.clear();
        madeScale = scale;
    }
    for (const Made& each : made)
        if (each.text == text && each.vivid == vivid.rgba() && each.fill == fill.rgba() && each.ink == ink.rgba())
            return each.picture;
    const double w = flagWidth(text);
    // The outline reaches a little past the capsule.
    QImage picture(QSizeF(QSizeF(w + 2, 28) * scale).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Makes room for the outline, which reaches 0.75 points beyond the capsule. The picture's
    // offset takes this point back when it is placed.
    p.translate(1, 1);
    const QRectF flag(0, 0, w, 26);
    p.setPen(QPen(vivid, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(flag, 13, 13);
    p.setFont(face);
    // No list is passed, because positions inside the picture mean nothing in the view and a
    // cached picture would not report its text again. `markers` records the text itself.
    PaintedTexts::draw(p, flag, text, ink, fill, nullptr);
    p.end();
    // The margin of one point in whole pixels, negated: at scale 2 it is -2. `placeOnPixels` adds
    // it, so the capsule's corner, not the picture's, lands on the given point.
    picture.setOffset(-QPoint(qRound(scale), qRound(scale)));
    made.append({text, vivid.rgba(), fill.rgba(), ink.rgba(), picture});
    return made.constLast().picture;
}

// Calls `visit` with each island the scene places, its place in its
// district and the point its plot's centre is drawn at.
template <typename Visit>
void eachPlacedIsland(const SpacesMapScene& scene, Visit&& visit)
{
    const WorldPainter iso;
    const qsizetype n = std::min(scene.layouts.size(), scene.districts.size());
    for (qsizetype i = 0; i < n; ++i) {
        const MapDistrict& district = scene.districts.at(i);
        const qsizetype spaces = std::min(district.spaces.size(), scene.layouts.at(i).cells.size());
        for (qsizetype k = 0; k < spaces; ++k) {
            const QPointF corner = SpacesMapRules::corner(scene.layouts.at(i), scene.cellOf(i, k));
            // Half of the 9 by 9 plot leads to its centre, on the floor and without the house's
            // turn, which goes around this very point. A `return` in the visitor ends that island
            // only.
            visit(district.spaces.at(k), k, iso.project(corner.x() + 4.5, corner.y() + 4.5, 0));
        }
    }
}

} // namespace

// The rectangles are in map points, before the camera, unlike those of `cloudBounds`. They match
// what `markers` draws when `t` equals the scene's own time, and the conditions for showing a flag
// must stay the same in both. The dust is not included.
QList<QRectF> flagBounds(const SpacesMapScene& scene, double t)
{
    QList<QRectF> out;
    eachPlacedIsland(scene, [&](const Space& s, qsizetype k, QPointF c) {
        const int count = scene.counts.value(s.id, 0);
        if (scene.isInside(s.id) || count <= 0)
            return;
        const double w = flagWidth(L10n::Spaces::Map::tasks(count));
        // The flag with its outline, down to the pole's foot.
        out.append(flagRect(c.x(), flagAnchor(scene, k, c, t), w));
    });
    return out;
}

void markers(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene, PaintedTexts::List* texts,
             const QRegion* only)
{
    painter.save();
    camera.apply(painter);
    painter.setPen(Qt::NoPen);
    const QColor dust = Theme::floorDark().resolve(scene.scheme);
    eachPlacedIsland(scene, [&](const Space& s, qsizetype k, QPointF c) {
        const bool justLanded = scene.landed && *scene.landed == s.id;
        if (justLanded || (scene.carried && scene.carried->spaceId == s.id)) {
            const double period = justLanded ? 0.7 : 1.4;
            static constexpr std::array<std::array<double, 3>, 3> puffs{
                {{0, -26, 11}, {0.08, 0, 14}, {0.16, 26, 11}}};
            for (const auto& puff : puffs) {
                // `q` runs from 0 to 1 over a puff's life, and the offsets stagger the three. For
                // a carried house at 0.62 seconds the middle puff has q = 0.7 / 1.4 = 0.5, so its
                // radius is 0.875 * 14 = 12.25 and its opacity 0.25. Its centre rises from 6
                // points below the plot's centre to 6 above.
                const double q = std::fmod(scene.t + puff[0], period) / period;
                const double r = (0.75 * q + 0.5) * puff[2];
                painter.setPen(Qt::NoPen);
                painter.setBrush(alpha(dust, (1 - q) * 0.5));
                painter.drawEllipse(QRectF(c.x() + puff[1] - r, c.y() + 6 - 12 * q - 0.55 * r, 2 * r, 1.1 * r));
            }
        }
        const int count = scene.counts.value(s.id, 0);
        // Comes after the dust, so a house that has just landed raises dust even when it has no
        // tasks to show.
        if (scene.isInside(s.id) || count <= 0)
            return;
        const QColor vivid = SpacesMapRules::plotColors(s.kind).vivid.resolve(scene.scheme);
        const QString text = L10n::Spaces::Map::tasks(count);
        const double m = c.x();
        const double kk = flagAnchor(scene, k, c, scene.t);
        QPen pole(vivid, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pole.setDashPattern({1, 1.5});
        painter.setPen(pole);
        painter.drawLine(QPointF(m, kk - 4), QPointF(m, kk + 20));
        painter.setPen(Qt::NoPen);
        painter.setBrush(vivid);
        painter.drawEllipse(QRectF(m - 3.5, kk + 18.5, 7, 7));
        const double w = flagWidth(text);
        if (!paintsInto(painter, flagRect(m, kk, w), only))
            return;
        const QRectF flag(m - w / 2, kk - 32, w, 26);
        const QColor fill = Theme::surface().resolve(scene.scheme);
        const QColor ink = Theme::text().resolve(scene.scheme);
        const QFont face = font(11, QFont::DemiBold);
        // The picture is made at the painter's full scale, so one picture pixel falls on one
        // device pixel and the text stays sharp at any zoom.
        placeOnPixels(painter, flag.topLeft(), flagPicture(text, vivid, fill, ink, face, deviceScale(painter)));
        // Recorded on every call, whether or not the picture came from the cache, with its place
        // mapped through the camera to view points.
        if (texts)
            texts->append({text, ink, fill, face, painter.transform().mapRect(flag)});
    });
    painter.restore();
}

// Gives the wash with its strength as the colour's alpha, weaker in the dark scheme. By day there
// is none, which lets callers skip the work altogether.
std::optional<QColor> tintColor(int hour, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    QColor color;
    double opacity = 0;
    switch (WorldCity::dayPhase(hour)) {
    case WorldCity::DayPhase::day:
        return std::nullopt;
    case WorldCity::DayPhase::dawn:
        color = QColor(0xff, 0xb2, 0x7a);
        opacity = dark ? 0.05 : 0.1;
        break;
    case WorldCity::DayPhase::dusk:
        color = QColor(0xff, 0x8a, 0x5c);
        opacity = dark ? 0.06 : 0.14;
        break;
    case WorldCity::DayPhase::night:
        color = QColor(0x27, 0x30, 0x6b);
        opacity = dark ? 0.1 : 0.28;
        break;
    }
    color.setAlphaF(float(opacity));
    return color;
}

QColor tinted(const QColor& color, int hour, ColorScheme scheme)
{
    const std::optional<QColor> wash = tintColor(hour, scheme);
    if (!wash)
        return color;
    // What the multiplying wash leaves of each channel.
    const double a = wash->alphaF();
    // Mixes the untouched channel with the multiplied one by the wash's opacity. On a light night
    // the red of white becomes 1 - 0.28 + 0.28 * 0.153, about 0.76. The result is opaque, so a
    // translucent colour loses its alpha here, though by day it is returned as it came.
    const auto channel = [a](double c, double w) { return float(c * (1 - a + a * w)); };
    return QColor::fromRgbF(channel(color.redF(), wash->redF()), channel(color.greenF(), wash->greenF()),
                            channel(color.blueF(), wash->blueF()));
}

void dayTint(QPainter& painter, QSizeF size, int hour, ColorScheme scheme, const QRegion* only)
{
    const std::optional<QColor> color = tintColor(hour, scheme);
    if (!color)
        return;
    painter.save();
    // Multiplying tints what is already on the painter, so this pass has to follow the others. The
    // restore brings the normal mode back before the stars, which would otherwise darken the
    // picture instead of shining.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    fillOver(painter, QRectF(QPointF(), size), *color, only);
    painter.restore();
    if (WorldCity::dayPhase(hour) != WorldCity::DayPhase::night)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xF7, 0xDA, 204));
    for (int i = 0; i < 36; ++i) {
        // Places and sizes come from hashes of the star's index rather than from random numbers,
        // so a partial repaint finds each star where the last one left it.
        const double h1 = WorldCity::cellHash(i, 7);
        const double h2 = WorldCity::cellHash(7, i);
        const double r = WorldCity::cellHash(i, i) * 0.9 + 0.6;
        // The two factors make 0.225 of the height, which holds the stars near the top: a hash of
        // 0.5 in a view 800 points high gives y = 90.
        const QPointF c(size.width() * h1, size.height() * h2 * 0.45 * 0.5);
        if (paintsInto(painter, QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), only))
            painter.drawEllipse(c, r, r);
    }
    painter.restore();
}

// Paints the whole picture in one go, without a region and without collecting texts. The order
// matters: districts cover the traffic, figures stand on the shadows from `map`, flags go above
// both, and the tint comes last because it colours everything beneath it.
void all(QPainter& painter, QSizeF size, const MapCamera& camera, const SpacesMapScene& scene)
{
    sky(painter, size, scene.reduceMotion ? 0 : scene.t, scene.scheme);
    cityGround(painter, camera, scene);
    cityMovers(painter, camera, scene);
    map(painter, camera, scene);
    movingFigures(painter, camera, scene);
    markers(painter, camera, scene);
    dayTint(painter, size, scene.hour, scene.scheme);
}

} // namespace SpacesMapPainter
