/*
 * Draws each look from a table of colours and a few shape routines that share one fixed coordinate
 * system, with y growing downwards. The paint function sets the clip and the transform, lays the
 * sky, then picks the shapes by preset, so the routines never deal with the canvas size. Shapes go
 * down from back to front, which makes the order of calls part of each picture.
 */
#include "ZazorWorld/look/LookArtPainter.h"

#include "ZazorKit/figures/HexColor.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <array>

namespace look_art_painter {

using LookArtPainter::Scene;

// Built on first use and kept until the program ends, so scene can return references into it.
// Colours stand in the order of Scene's fields. The array size must follow the number of rows: too
// large a size would leave rows with empty colours at the end.
const std::array<std::pair<LookPreset, Scene>, 9>& scenes()
{
    static const std::array<std::pair<LookPreset, Scene>, 9> table{{
        {LookPreset::dawn, {"#F7C9A8", "#FBEBD9", "#E9B48F", "#D98E6A", "#C7704F", "#FFF4D6"}},
        {LookPreset::meadow, {"#BFE3F2", "#EAF6EC", "#A9D39A", "#86BE74", "#6BA35A", "#FFE08A"}},
        {LookPreset::forest, {"#CFE6DA", "#F1F6EE", "#7FA88F", "#4F7F63", "#3C6650", "#F4E3B5"}},
        {LookPreset::sea, {"#9FD3EA", "#E7F5FA", "#5FA9C9", "#3F8FB3", "#E9D4A8", "#FFF1C2"}},
        {LookPreset::hearth, {"#3B3552", "#7C5A6E", "#5B4A5E", "#43384A", "#2E2836", "#F2B84B"}},
        {LookPreset::garden, {"#CDE8D2", "#F6F1DF", "#9CC58C", "#7BAA62", "#8C6A4A", "#E86F5B"}},
        {LookPreset::city, {"#C9D4EA", "#EEF1F8", "#9AA8C6", "#6E7FA6", "#4E5B7C", "#F2B84B"}},
        {LookPreset::sunset, {"#E27D5F", "#F6C28B", "#C0616A", "#8E4E6B", "#5E3B5A", "#FFE3A3"}},
        {LookPreset::night, {"#1E2440", "#3A4270", "#2E3458", "#232843", "#181C31", "#F5E6A8"}},
    }};
    return table;
}

// The given opacity replaces whatever alpha the parsed colour had.
QColor color(const QString& hex, double opacity = 1)
{
    QColor made = HexColor::color(hex);
    made.setAlphaF(float(opacity));
    return made;
}

// The point is the top left corner of the disc's bounding square, not its centre: 180, 40 with
// diameter 40 is centred on 200, 60.
void disc(QPainter& painter, double x, double y, double d, const QColor& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(x, y, d, d));
}

// Turns the outline off itself, because a caller may have left a pen set, as sea does after its
// waves.
void fill(QPainter& painter, const QPainterPath& path, const QColor& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
}

// Two bands closed along the bottom edge, the nearer one painted over the farther. The control
// points on both sides of a joint lie in line with it, 120, 44 and 240, 72 around 180, 58, so the
// ridge has no corner there; move them together.
void hills(QPainter& painter, const Scene& scene)
{
    QPainterPath far(QPointF(0, 62));
    far.cubicTo(60, 40, 120, 44, 180, 58);
    far.cubicTo(240, 72, 300, 40, 400, 52);
    far.lineTo(400, 100);
    far.lineTo(0, 100);
    far.closeSubpath();
    fill(painter, far, color(scene.far));
    QPainterPath near(QPointF(0, 78));
    near.cubicTo(80, 62, 150, 70, 220, 78);
    near.cubicTo(290, 86, 340, 66, 400, 72);
    near.lineTo(400, 100);
    near.lineTo(0, 100);
    near.closeSubpath();
    fill(painter, near, color(scene.near));
}

void forest(QPainter& painter, const Scene& scene)
{
    hills(painter, scene);
    const double xs[] = {30, 70, 110, 160, 205, 240, 290, 330, 370};
    // The index decides row, height and colour, and its bound must match the length of xs. Tree 3
    // is odd and a multiple of 3: it stands at y 86 in the near colour, is 34 high with its tip at
    // 52, and is 30.6 wide at the foot.
    for (int i = 0; i < 9; ++i) {
        const double b = i % 2 == 0 ? 80 : 86;
        const double h = i % 3 == 0 ? 34 : 26;
        QPainterPath tree(QPointF(xs[i], b - h));
        tree.lineTo(xs[i] + 0.45 * h, b);
        tree.lineTo(xs[i] - 0.45 * h, b);
        tree.closeSubpath();
        fill(painter, tree, color(i % 2 == 0 ? scene.ground : scene.near));
    }
}

void sea(QPainter& painter, const Scene& scene)
{
    // This disc reaches down to y 68, and the water painted next starts at 58, so it covers the
    // lowest 10 units.
    disc(painter, 184, 36, 32, color(scene.accent, 0.95));
    painter.fillRect(QRectF(0, 58, 400, 30), color(scene.near));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color(scene.accent, 0.7), 1.4));
    // Waves start 70 apart and are 28 wide. A curve goes only halfway to its control point, so the
    // controls at 62 and 70 give a crest at 64 and a trough at 68.
    for (const double x0 : {6.0, 76.0, 146.0, 216.0, 286.0, 356.0}) {
        QPainterPath wave(QPointF(x0, 66));
        wave.quadTo(x0 + 7, 62, x0 + 14, 66);
        wave.quadTo(x0 + 21, 70, x0 + 28, 66);
        painter.drawPath(wave);
    }
    // The sand's curved top rises above y 88, where the water ends, and so hides that straight
    // edge.
    QPainterPath sand(QPointF(0, 88));
    sand.cubicTo(100, 82, 300, 84, 400, 86);
    sand.lineTo(400, 100);
    sand.lineTo(0, 100);
    sand.closeSubpath();
    fill(painter, sand, color(scene.ground));
}

void hearth(QPainter& painter, const Scene& scene)
{
    for (const QPointF star : {QPointF(39, 11), QPointF(89, 19), QPointF(129, 27), QPointF(259, 11), QPointF(329, 19),
                               QPointF(369, 27)})
        disc(painter, star.x(), star.y(), 2, color(scene.accent));
    hills(painter, scene);
    QPainterPath roof(QPointF(170, 76));
    roof.lineTo(200, 52);
    roof.lineTo(230, 76);
    roof.closeSubpath();
    fill(painter, roof, color(scene.ground));
    // The wall starts at 74, two units above the roof's lower edge at 76, so no hill shows between
    // them. The house spans x 170 to 230 and fits whole into the thumbnail's window.
    painter.fillRect(QRectF(176, 74, 48, 22), color(scene.near));
    painter.fillRect(QRectF(194, 80, 12, 10), color(scene.accent));
}

void garden(QPainter& painter, const Scene& scene)
{
    disc(painter, 68, 18, 24, color(scene.accent, 0.95));
    QPainterPath field(QPointF(0, 64));
    field.cubicTo(100, 56, 300, 58, 400, 62);
    field.lineTo(400, 100);
    field.lineTo(0, 100);
    field.closeSubpath();
    fill(painter, field, color(scene.far));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(scene.ground));
    for (const double y : {70.0, 77.0, 84.0, 91.0})
        painter.drawRoundedRect(QRectF(60, y, 280, 4), 2, 2);
    // The centres fall at x 80, 120 and so on up to 320, and the discs end at y 69, just above the
    // first bed at 70.
    for (int k = 0; k < 7; ++k)
        disc(painter, 77.6 + 40 * k, 66.6, 4.8, color(scene.accent));
    painter.setPen(QPen(color(scene.ground), 3));
    painter.drawLine(QPointF(350, 80), QPointF(350, 56));
    // Painted after the trunk so that the crown, which reaches down to y 61, covers the trunk's
    // top at 56.
    disc(painter, 339, 39, 22, color(scene.near));
}

void city(QPainter& painter, const Scene& scene)
{
    struct Building {
        double x, y, w;
    };
    const Building buildings[] = {{20, 50, 30},  {55, 38, 26},  {86, 58, 34},  {124, 30, 24},
                                  {152, 46, 30}, {186, 26, 28}, {218, 52, 34}, {256, 36, 26},
                                  {286, 44, 32}, {322, 30, 24}, {350, 54, 40}};
    for (const Building& building : buildings) {
        // The shade follows from x, so moving a building can change it: 186 divides by 3 and takes
        // the near colour, 218 leaves 2 and takes the far one.
        const bool near = qint64(building.x) % 3 == 0;
        painter.fillRect(QRectF(building.x, building.y, building.w, 100 - building.y),
                         color(near ? scene.near : scene.far));
    }
    painter.fillRect(QRectF(0, 90, 400, 10), color(scene.ground));
}

void night(QPainter& painter, const Scene& scene)
{
    disc(painter, 309, 15, 22, color(scene.accent));
    // A disc in the sky's colour covers most of the moon and leaves a crescent at its left, so it
    // has to come right after the moon.
    disc(painter, 315, 13, 20, color(scene.skyTop));
    const double stars[][3] = {{28.8, 8.8, 2.4},   {69.2, 18.2, 1.6},  {108.8, 26.8, 2.4}, {149.2, 36.2, 1.6},
                               {188.8, 8.8, 2.4},  {229.2, 18.2, 1.6}, {268.8, 26.8, 2.4}, {369.2, 36.2, 1.6}};
    for (const auto& star : stars)
        disc(painter, star[0], star[1], star[2], color(scene.accent));
    hills(painter, scene);
}

}  // namespace look_art_painter

const LookArtPainter::Scene& LookArtPainter::scene(LookPreset preset)
{
    for (const auto& [each, colors] : look_art_painter::scenes()) {
        if (each == preset)
            return colors;
    }
    // A preset the table lacks gets the first row's colours.
    return look_art_painter::scenes().front().second;
}

// The thumbnail sees only x 150 to 250. Shapes outside that range, such as the meadow's sun at 286
// to 314, appear in the banner alone.
QRectF LookArtPainter::window(LookSlot slot)
{
    return slot == LookSlot::banner ? QRectF(0, 0, 400, 100) : QRectF(150, 0, 100, 100);
}

void LookArtPainter::paint(QPainter& painter, LookPreset preset, LookSlot slot, const QSizeF& canvas)
{
    using namespace look_art_painter;
    const QRectF shown = window(slot);
    // The larger scale covers the canvas without gaps and lets the other direction overflow. A
    // banner on a canvas of 200 by 100 gets max(0.5, 1) = 1, so 100 units are cut off at the left
    // and at the right.
    const double s = std::max(canvas.width() / shown.width(), canvas.height() / shown.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the transform, so the rectangle is in canvas units; it cuts off what overflows.
    painter.setClipRect(QRectF(QPointF(0, 0), canvas));
    // The shift comes before the scale and counts in canvas units, which is why the window's
    // corner is multiplied by s. A thumbnail on 50 by 50 has s = 0.5 and moves by -75, bringing
    // scene x 150 to canvas x 0.
    painter.translate((canvas.width() - shown.width() * s) / 2 - shown.x() * s,
                      (canvas.height() - shown.height() * s) / 2 - shown.y() * s);
    painter.scale(s, s);
    const Scene& colors = scene(preset);
    QLinearGradient sky(QPointF(0, 0), QPointF(0, 100));
    sky.setColorAt(0, color(colors.skyTop));
    sky.setColorAt(1, color(colors.skyBottom));
    painter.fillRect(QRectF(0, 0, 400, 100), sky);
    switch (preset) {
    case LookPreset::dawn:
        disc(painter, 180, 40, 40, color(colors.accent, 0.95));
        hills(painter, colors);
        break;
    case LookPreset::meadow:
        disc(painter, 286, 20, 28, color(colors.accent, 0.95));
        hills(painter, colors);
        for (const double x : {58.0, 138.0, 228.0, 318.0})
            disc(painter, x, 82, 4, color(colors.accent));
        break;
    case LookPreset::forest:
        forest(painter, colors);
        break;
    case LookPreset::sea:
        look_art_painter::sea(painter, colors);
        break;
    case LookPreset::hearth:
        look_art_painter::hearth(painter, colors);
        break;
    case LookPreset::garden:
        look_art_painter::garden(painter, colors);
        break;
    case LookPreset::city:
        look_art_painter::city(painter, colors);
        break;
    case LookPreset::sunset:
        disc(painter, 176, 42, 48, color(colors.accent, 0.95));
        hills(painter, colors);
        break;
    case LookPreset::night:
        look_art_painter::night(painter, colors);
        break;
    }
    painter.restore();
}
