#include "tools/worldgen/InteriorPainter.h"

#include "tools/worldgen/ArtColour.h"

#include <QtCore/QJsonArray>

#include <algorithm>

namespace {

// Borrows the image by reference, so it must not outlive the result it draws into; this is also
// why its const methods can change pixels.
struct Canvas {
    QImage& image;
    void fill(int x, int y, int w, int h, QRgb rgb) const
    {
        // The rectangle is clipped to the image, so callers may pass coordinates that hang over an
        // edge. A width or height of zero or less draws nothing.
        for (int yy = std::max(0, y); yy < std::min(image.height(), y + h); ++yy) {
            for (int xx = std::max(0, x); xx < std::min(image.width(), x + w); ++xx) {
                image.setPixel(xx, yy, rgb);
            }
        }
    }
    void clear(int x, int y, int w, int h) const { fill(x, y, w, h, 0); }
};

// Sets the alpha byte to full, since a colour with alpha 0 would be invisible in the ARGB32 image.
QRgb opaque(QRgb rgb)
{
    return rgb | 0xff000000u;
}

QRgb shade(QRgb rgb, double f)
{
    return opaque(ArtColour::mix(rgb, 0x000000u, f));
}

// Integers of an entry from position `from`; a word that is no number is reported.
QList<int> numbers(const BlockFile::Entry& entry, int from, int count, QStringList& errors)
{
    // The list ends up with exactly `count` values, 0 standing in for each missing or unreadable
    // word, so callers can index it without checking its size. Each such word adds its own error.
    QList<int> values;
    for (int i = from; i < from + count; ++i) {
        bool ok = false;
        const int v = i < entry.values.size() ? entry.values.at(i).toInt(&ok) : 0;
        if (!ok) {
            errors.append(QStringLiteral("layouts.txt:%1: \"%2\" needs %3 numbers").arg(entry.line).arg(entry.key).arg(count));
        }
        values.append(v);
    }
    return values;
}

QJsonObject point(int x, int y)
{
    return QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
}

// Fills the rows from the peak down to the one above the shell, each centred on the house. The
// half width grows linearly for a gable, along a quarter ellipse for a dome, and stays constant
// for other kinds. Without a "roof" entry nothing is drawn.
void paintRoof(const Canvas& c, const BlockFile::Section& layout, const InteriorPainter::Style& style, int x0,
               int y0, int x1, QStringList& errors)
{
    const BlockFile::Entry* roof = layout.find(QStringLiteral("roof"));
    if (!roof) {
        return;
    }
    const QString kind = roof->values.value(0);
    const QList<int> v = numbers(*roof, 1, 1, errors);
    const int peak = v.at(0);
    const int eave = 4;
    const double cx = (x0 + x1) / 2.0;
    // The eave widens the roof by 4 pixels on each side: a shell from 8 to 91 gets a roof from 4
    // to 95 at its widest.
    const double half = (x1 - x0) / 2.0 + eave;
    for (int y = peak; y < y0; ++y) {
        // With the peak at 4 and y0 at 24, f runs from 1/20 in the first row to 1 in row 23. A
        // peak at or below y0 never enters the loop, so the divisor is always positive here.
        const double f = double(y - peak + 1) / double(y0 - peak);
        double w = half;
        if (kind == QLatin1String("gable")) {
            w = half * f;
        } else if (kind == QLatin1String("dome")) {
            w = half * std::sqrt(std::max(0.0, 1 - (1 - f) * (1 - f)));
        }
        const int left = int(std::lround(cx - w));
        const int right = int(std::lround(cx + w));
        c.fill(left, y, right - left + 1, 1, opaque(style.roof));
        c.fill(left, y, 1, 1, shade(style.roof, 0.35));
        c.fill(right, y, 1, 1, shade(style.roof, 0.35));
        // Every third row gets shingle marks 4 pixels apart. y / 3 goes up by one from one marked
        // row to the next, so the marks shift by 2 pixels in alternate rows.
        if ((y - peak) % 3 == 2) {
            for (int x = left + 2; x < right - 1; x += 4) {
                c.fill(x + (y / 3) % 2 * 2, y, 1, 1, shade(style.roof, 0.2));
            }
        }
    }
    c.fill(int(cx - half), y0 - 1, int(2 * half) + 1, 1, shade(style.roof, 0.35));
}

}  // namespace

InteriorPainter::Result InteriorPainter::paint(const BlockFile::Section& layout, const Style& style, QSize size,
                                               const QStringList& rooms, QStringList& errors)
{
    const QList<BlockFile::Entry> roomEntries = layout.all(QStringLiteral("room"));
    // A wrong count is reported but does not stop the painting: names are paired up to the shorter
    // list, and template rooms beyond it keep their own ids.
    if (!rooms.isEmpty() && rooms.size() != roomEntries.size()) {
        errors.append(QStringLiteral("layouts.txt [%1]: %2 rooms, the house names %3")
                          .arg(layout.name).arg(roomEntries.size()).arg(rooms.size()));
    }
    QHash<QString, QString> rename;
    for (qsizetype i = 0; i < roomEntries.size() && i < rooms.size(); ++i) {
        rename.insert(roomEntries.at(i).values.value(0), rooms.at(i));
    }
    // Slots refer to rooms by the template's id, so both the room loop and the slot loop must
    // translate through this lookup to meet on the same key.
    const auto roomId = [&rename](const QString& id) { return rename.value(id, id); };
    Result result;
    result.image = QImage(size, QImage::Format_ARGB32);
    result.image.fill(0);
    const Canvas c{result.image};

    // Inclusive edges, left, top, right, bottom. A 100 × 80 image without a "shell" entry gets 8,
    // 24, 91, 75, which leaves 8 columns free on either side, 24 rows above for the roof and 4
    // below.
    QList<int> shell{8, 24, size.width() - 9, size.height() - 5};
    if (const auto* e = layout.find(QStringLiteral("shell"))) {
        shell = numbers(*e, 0, 4, errors);
    }
    const int x0 = shell.at(0), y0 = shell.at(1), x1 = shell.at(2), y1 = shell.at(3);
    paintRoof(c, layout, style, x0, y0, x1, errors);
    c.fill(x0, y0, x1 - x0 + 1, y1 - y0 + 1, opaque(style.walls));
    c.fill(x0, y0, 1, y1 - y0 + 1, shade(style.walls, 0.3));
    c.fill(x1, y0, 1, y1 - y0 + 1, shade(style.walls, 0.3));
    c.fill(x0, y1, x1 - x0 + 1, 1, shade(style.walls, 0.3));

    QJsonArray roomsJson;
    QHash<QString, int> roomIndex;
    for (const BlockFile::Entry& e : roomEntries) {
        const QString id = roomId(e.values.value(0));
        const QList<int> r = numbers(e, 1, 4, errors);
        const int x = r.at(0), y = r.at(1), w = r.at(2), h = r.at(3);
        c.fill(x, y, w, h, opaque(style.paper));
        // A darker band at the bottom of the wall, and the floor boards under the room.
        c.fill(x, y + h - 4, w, 4, shade(style.paper, 0.1));
        c.fill(x, y + h - 5, w, 1, shade(style.paper, 0.2));
        // The floor lies below the room's rectangle: two rows of boards here and a dark edge under
        // them. A room therefore needs h + 3 rows in the picture, while the manifest carries h
        // alone.
        c.fill(x, y + h, w, 2, opaque(style.floor));
        // The first seam depends on the room's y, so that rooms at different heights need not have
        // their seams in line: y = 31 starts at x + 1, then x + 8, x + 15.
        for (int bx = x + (y % 5); bx < x + w; bx += 7) {
            c.fill(bx, y + h, 1, 2, shade(style.floor, 0.3));
        }
        c.fill(x, y + h + 2, w, 1, shade(style.floor, 0.35));
        QJsonObject room{{QStringLiteral("id"), id}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y},
                         {QStringLiteral("w"), w}, {QStringLiteral("h"), h}, {QStringLiteral("slots"), QJsonArray()}};
        for (const QString& word : e.values.mid(5)) {
            if (word.startsWith(QLatin1String("rug="))) {
                const QStringList xy = word.mid(4).split(u',');
                room.insert(QStringLiteral("rug"), point(xy.value(0).toInt(), xy.value(1).toInt()));
            }
        }
        if (roomIndex.contains(id)) {
            errors.append(QStringLiteral("layouts.txt:%1: room %2 twice").arg(e.line).arg(id));
        }
        // When an id comes twice, both rooms stay in the array but the index moves to the later
        // one, which then receives the slots.
        roomIndex.insert(id, int(roomsJson.size()));
        roomsJson.append(room);
    }
    for (const BlockFile::Entry& e : layout.all(QStringLiteral("window"))) {
        const QList<int> r = numbers(e, 1, 4, errors);
        const int x = r.at(0), y = r.at(1), w = r.at(2), h = r.at(3);
        const QRgb frame = shade(style.floor, 0.25);
        c.fill(x - 1, y - 1, w + 2, h + 2, frame);
        // The panes are cut to full transparency, through paper and wall alike, so whatever is
        // shown behind the picture appears in them. The frame has to be filled first and the
        // crossbars drawn afterwards, or this would erase them.
        c.clear(x, y, w, h);
        c.fill(x + w / 2, y, 1, h, frame);
        c.fill(x, y + h / 2, w, 1, frame);
        c.fill(x - 2, y + h + 1, w + 4, 1, shade(style.floor, 0.1));
    }
    QStringList slotIds;
    for (const BlockFile::Entry& e : layout.all(QStringLiteral("slot"))) {
        const QString room = roomId(e.values.value(0));
        const QString id = e.values.value(1);
        const QList<int> r = numbers(e, 2, 4, errors);
        if (!roomIndex.contains(room)) {
            errors.append(QStringLiteral("layouts.txt:%1: slot %2 in an unknown room %3").arg(e.line).arg(id, room));
            continue;
        }
        if (slotIds.contains(id)) {
            errors.append(QStringLiteral("layouts.txt:%1: slot %2 twice").arg(e.line).arg(id));
        }
        slotIds.append(id);
        QJsonObject slot{{QStringLiteral("id"), id}, {QStringLiteral("x"), r.at(0)}, {QStringLiteral("y"), r.at(1)},
                         {QStringLiteral("w"), r.at(2)}, {QStringLiteral("h"), r.at(3)}};
        // The words before position 6 are the room, the slot id and the four numbers; "wall"
        // counts only after them.
        if (e.values.mid(6).contains(QStringLiteral("wall"))) {
            slot.insert(QStringLiteral("wall"), true);
        }
        // toObject() and toArray() return copies, so the changed slot list must be put back into
        // the room and the room back into the array.
        QJsonObject target = roomsJson.at(roomIndex.value(room)).toObject();
        QJsonArray slots = target.value(QStringLiteral("slots")).toArray();
        slots.append(slot);
        target.insert(QStringLiteral("slots"), slots);
        roomsJson.replace(roomIndex.value(room), target);
    }

    const auto pointOf = [&](const QString& key) {
        const auto* e = layout.find(key);
        if (!e) {
            errors.append(QStringLiteral("layouts.txt [%1]: \"%2\" missing").arg(layout.name, key));
            return point(0, 0);
        }
        const QList<int> v = numbers(*e, 0, 2, errors);
        return point(v.at(0), v.at(1));
    };
    // A stone hearth whose opening a "fire" effect lights.
    for (const BlockFile::Entry& e : layout.all(QStringLiteral("hearth"))) {
        const QList<int> v = numbers(e, 0, 2, errors);
        const int hx = v.at(0), hy = v.at(1);
        const QRgb stone = opaque(0x8a8580u);
        // (hx, hy) is the bottom row of the stone, just right of its middle: the block covers hx -
        // 7 to hx + 6 and hy - 13 to hy, with a mantel one pixel wider on each side above it.
        c.fill(hx - 8, hy - 14, 16, 1, shade(style.floor, 0.2));
        c.fill(hx - 7, hy - 13, 14, 14, stone);
        for (int row = 0; row < 14; row += 3) {
            c.fill(hx - 7 + (row / 3 % 2) * 3, hy - 13 + row, 1, 2, shade(stone, 0.25));
            c.fill(hx + (row / 3 % 2) * 3, hy - 13 + row, 1, 2, shade(stone, 0.25));
        }
        c.fill(hx - 4, hy - 7, 8, 7, opaque(0x2a2018u));
        c.fill(hx - 4, hy - 1, 8, 1, shade(stone, 0.45));
    }
    const QJsonObject door = pointOf(QStringLiteral("door"));
    const int dx = door.value(QStringLiteral("x")).toInt();
    const int dy = door.value(QStringLiteral("y")).toInt();
    // The door's point is the middle of its bottom row. The frame goes 4 pixels to either side and
    // 12 up, and the leaf leaves one pixel of it visible at the sides and top.
    c.fill(dx - 4, dy - 12, 9, 13, shade(style.floor, 0.4));
    c.fill(dx - 3, dy - 11, 7, 12, opaque(style.floor));
    c.fill(dx, dy - 11, 1, 12, shade(style.floor, 0.25));
    c.fill(dx + 2, dy - 5, 1, 1, opaque(0xf2b84bu));

    QJsonObject defaults;
    for (const BlockFile::Entry& e : layout.all(QStringLiteral("default"))) {
        if (!slotIds.contains(e.values.value(0))) {
            errors.append(QStringLiteral("layouts.txt:%1: default for an unknown slot").arg(e.line));
        }
        defaults.insert(e.values.value(0), e.values.value(1));
    }
    QJsonArray fx;
    for (const BlockFile::Entry& e : layout.all(QStringLiteral("fx"))) {
        QJsonObject effect{{QStringLiteral("kind"), e.values.value(0)}};
        static const char* const keys[] = {"x", "y", "w", "h"};
        // Only the numbers that are given become keys, so "fire 40 90" yields x and y without w or
        // h. Words after the fifth are ignored.
        for (int i = 1; i < std::min<int>(5, int(e.values.size())); ++i) {
            effect.insert(QLatin1String(keys[i - 1]), e.values.at(i).toInt());
        }
        fx.append(effect);
    }
    const auto* ground = layout.find(QStringLiteral("ground"));
    result.layout = QJsonObject{{QStringLiteral("ground"), ground ? ground->values.value(0).toInt() : 0},
                                {QStringLiteral("door"), door},
                                {QStringLiteral("vovuvado"), pointOf(QStringLiteral("vovuvado"))},
                                {QStringLiteral("rooms"), roomsJson},
                                {QStringLiteral("defaults"), defaults},
                                {QStringLiteral("fx"), fx}};
    if (const auto* allow = layout.find(QStringLiteral("allow"))) {
        result.layout.insert(QStringLiteral("allow"), QJsonArray::fromStringList(allow->values));
    }
    return result;
}
