/*
 * Computes the numbers and names that views of the pixel scene share, keeping no state beyond a
 * constant list of areas. A view's proportions go through size to give a pixel grid, whose height
 * then feeds top and whose width feeds islandX. hit places the islands again with islandX from a
 * Layout, so a frame drawn with other positions would not match its taps. The marks and season
 * rules stand apart from this path and take the time and calendar as arguments.
 */
#include "ZazorKit/world/PixelScene.h"

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <cmath>

namespace PixelScene {

namespace {

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
qint64 nearest(double value)
{
    return static_cast<qint64>(std::round(value));
}

bool within(double value, qint64 low, qint64 high)
{
    return double(low) <= value && value <= double(high);
}

}  // namespace

const QStringList& areas()
{
    static const QStringList list{"house", "left", "right"};
    return list;
}

QString area(const Item& item)
{
    // The list check keeps unknown area names out of marksWhere, where they would add a fourth
    // key.
    if (item.place && areas().contains(item.place->area))
        return item.place->area;
    return areas().first();
}

namespace {

// A template, not a std::function: it is asked of every item of a long list.
template <class Counted> QMap<QString, Mark> marksWhere(const QList<Item>& items, const QDateTime& now, Counted counted)
{
    QMap<QString, Mark> result;
    // Starting with a zero mark for each area means an empty list still gives all three keys.
    for (const QString& name : areas())
        result.insert(name, {});
    for (const Item& item : items) {
        if (!counted(item))
            continue;
        Mark& mark = result[area(item)];
        ++mark.count;
        // An item due exactly at now is not hot yet, and one overdue item is enough for its area.
        if (item.dueAt && *item.dueAt < now)
            mark.hot = true;
    }
    return result;
}

} // namespace

QMap<QString, Mark> marks(const QList<Item>& items, const QDateTime& now)
{
    return marksWhere(items, now, [](const Item&) { return true; });
}

QMap<QString, Mark> marks(const QList<Item>& items, const QString& spaceId, const QDateTime& now)
{
    return marksWhere(items, now, [&spaceId](const Item& item) { return item.spaceId == spaceId; });
}

QString skyText(Sky sky)
{
    switch (sky) {
    case Sky::morning:
        return QStringLiteral("morning");
    case Sky::day:
        return QStringLiteral("day");
    case Sky::evening:
        return QStringLiteral("evening");
    case Sky::night:
        break;
    }
    return QStringLiteral("night");
}

std::optional<Sky> skyFromText(const QString& text)
{
    // Searching through skyText keeps the two directions in step; the match is exact, including
    // case.
    for (Sky sky : {Sky::morning, Sky::day, Sky::evening, Sky::night}) {
        if (skyText(sky) == text)
            return sky;
    }
    return std::nullopt;
}

Sky sky(int hour)
{
    if (hour >= 5 && hour <= 8)
        return Sky::morning;
    if (hour >= 9 && hour <= 17)
        return Sky::day;
    if (hour >= 18 && hour <= 21)
        return Sky::evening;
    return Sky::night;
}

QString season(const QDateTime& date, bool kazakh, const Calendar& calendar)
{
    const QDate day = calendar.date(date);
    const int month = day.month();
    const int dayOfMonth = day.day();
    // Order matters: 25 December is also month 12, so newyear has to be tested before winter, and
    // nauryz before spring.
    if ((month == 12 && dayOfMonth >= 20) || (month == 1 && dayOfMonth <= 10))
        return QStringLiteral("newyear");
    if (kazakh && month == 3 && dayOfMonth >= 14 && dayOfMonth <= 26)
        return QStringLiteral("nauryz");
    if (month == 12 || month <= 2)
        return QStringLiteral("winter");
    if (month <= 5)
        return QStringLiteral("spring");
    if (month <= 8)
        return QStringLiteral("summer");
    return QStringLiteral("autumn");
}

QString worldSeason(const QDateTime& date, bool enabled, bool nauryz, const Calendar& calendar)
{
    return enabled ? season(date, nauryz, calendar) : QStringLiteral("summer");
}

Size size(double width, double height, bool closeUp)
{
    // Also catches a value that is not a number.
    if (!(width >= 1) || !(height >= 1))
        return closeUp ? Size{islandWidth, closeUpMinHeight} : Size{islandWidth, PixelScene::height};
    const double aspect = width / height;
    if (!closeUp) {
        // An 800 by 400 view has aspect 2, so the scene is 352 by 176. At 100 by 200 the width
        // would be 88, too narrow for an island, so the scene grows taller instead: 130 by 260.
        const qint64 w = nearest(aspect * double(PixelScene::height));
        return w >= islandWidth ? Size{w, PixelScene::height} : Size{islandWidth, nearest(double(islandWidth) / aspect)};
    }
    // Here the width is fixed first: a square view gives 130 by 130, while 200 by 100 gives a
    // height of 65, below the minimum, and becomes 192 by 96.
    const qint64 h = nearest(double(islandWidth) / aspect);
    return h >= closeUpMinHeight ? Size{islandWidth, h} : Size{nearest(aspect * double(closeUpMinHeight)), closeUpMinHeight};
}

qint64 top(qint64 sceneHeight)
{
    // Extra height goes above the islands: 260 rows give 134. The -48 limit stops short scenes at
    // row 2, where 96 rows would otherwise give -30.
    return islandTop + std::max<qint64>(sceneHeight - PixelScene::height, -48);
}

double islandX(qint64 index, double focus, qint64 width)
{
    // 65 is half of islandWidth, which centres the focused island: a width of 352 puts it at
    // column 111 and the next one at 251.
    return double(nearest((double(index) - focus) * double(islandStep) + double(width) / 2 - 65));
}

double easeInOut(double t)
{
    // The two halves meet at 0.5; 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
}

std::optional<Hit> hit(double x, double y, const Layout& layout)
{
    // The first match wins, so neighbouring islands come before the overlays, and the boat before
    // any area it overlaps.
    for (qint64 i = 0; i < layout.count; ++i) {
        if (i == layout.current)
            continue;
        const auto f = qint64(islandX(i, double(layout.current), layout.width));
        if (within(x, f + 12, f + islandWidth - 12) && within(y, layout.top - 2, layout.top + 110))
            return Hit::ofIsland(i);
    }
    if (const auto& box = layout.vovuvado) {
        if (within(x, box->x - 2, box->x + box->w + 2) && within(y, box->y - 2, box->y + box->h + 2))
            return Hit::ofVovuvado();
    }
    // From here on the tap is measured from the focused island's top-left corner, because the
    // boat, zones and house are given in that island's own pixels.
    const double lx = x - islandX(layout.current, double(layout.current), layout.width);
    const double ly = y - double(layout.top);
    if (const auto& box = layout.boat) {
        if (within(lx, box->x - 2, box->x + box->w + 2) && within(ly, box->y - 2, box->y + box->h + 2))
            return Hit::ofBoat();
    }
    for (const auto& [name, slot] : {std::pair{"left", layout.slots.left}, {"right", layout.slots.right}}) {
        if (within(lx, slot, slot + layout.zoneWidth) && within(ly, layout.ty - 36, layout.ty + 4))
            return Hit::ofArea(QString::fromLatin1(name));
    }
    const Box& house = layout.house;
    // The lower edge follows ty rather than the height of the house box.
    if (within(lx, house.x - 2, house.x + house.w + 2) && within(ly, house.y - 2, layout.ty + 2))
        return Hit::ofArea(QStringLiteral("house"));
    return std::nullopt;
}

}  // namespace PixelScene
