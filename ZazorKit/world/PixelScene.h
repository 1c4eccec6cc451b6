#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <variant>

class Calendar;
struct Item;

// The geometry and small rules every view of the pixel world agrees on: the
// scene's size, where the strip of islands sits, the areas of an island and
// the marks their items make, the sky of an hour, the season of a date and
// what a tap hits.
namespace PixelScene {

inline constexpr qint64 height = 176;
inline constexpr qint64 islandWidth = 130;
inline constexpr qint64 islandTop = 50;
inline constexpr qint64 islandStep = 140;
inline constexpr qint64 closeUpMinHeight = 96;

// The areas of an island: "house", "left", "right".
const QStringList& areas();
// The item's place's area when it is one of the areas, else "house" (also
// for an item without a place).
QString area(const Item& item);

// How many items stand on an area, and whether one of them is overdue.
struct Mark {
    qint64 count = 0;
    bool hot = false;
    bool operator==(const Mark&) const = default;
};
// Always the three areas; every item passed counts, whatever its status.
QMap<QString, Mark> marks(const QList<Item>& items, const QDateTime& now);
// The same over the items of one island, read in place.
QMap<QString, Mark> marks(const QList<Item>& items, const QString& spaceId, const QDateTime& now);

enum class Sky { morning, day, evening, night };
QString skyText(Sky sky);
std::optional<Sky> skyFromText(const QString& text);
// 5–8 morning, 9–17 day, 18–21 evening, any other hour night.
Sky sky(int hour);

// "newyear" (20 December to 10 January), "nauryz" (14–26 March, when
// `kazakh`), else the season of the month.
QString season(const QDateTime& date, bool kazakh, const Calendar& calendar);
// "summer" while seasons are off.
QString worldSeason(const QDateTime& date, bool enabled, bool nauryz, const Calendar& calendar);

struct Size {
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const Size&) const = default;
};
// The scene's pixel size for a view of this many points: 176 high (96 at
// least and 130 wide in close-up) and as wide as the view's shape asks.
Size size(double width, double height, bool closeUp);
// The row of the islands' top edge in a scene this high.
qint64 top(qint64 sceneHeight);
// The left column of an island while the strip is focused on `focus`.
double islandX(qint64 index, double focus, qint64 width);
double easeInOut(double t);

struct Box {
    qint64 x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

// What a hit test needs to know of one drawn frame.
struct Layout {
    qint64 width = 0;
    qint64 top = 0;
    qint64 count = 0;
    qint64 current = 0;
    qint64 ty = 0;
    struct Slots {
        qint64 left = 0;
        qint64 right = 0;
    } slots;
    qint64 zoneWidth = 0;
    Box house;
    // In scene pixels.
    std::optional<Box> vovuvado;
    // In the focused island's picture.
    std::optional<Box> boat;
};

// Another island by index, an area of the focused one, the mascot or the boat.
struct Hit {
    enum class Kind { island, area, vovuvado, boat };
    Kind kind = Kind::island;
    qint64 island = 0;
    QString area;

    static Hit ofIsland(qint64 index) { return {Kind::island, index, {}}; }
    static Hit ofArea(const QString& name) { return {Kind::area, 0, name}; }
    static Hit ofVovuvado() { return {Kind::vovuvado, 0, {}}; }
    static Hit ofBoat() { return {Kind::boat, 0, {}}; }
    bool operator==(const Hit&) const = default;
};
std::optional<Hit> hit(double x, double y, const Layout& layout);

}  // namespace PixelScene
