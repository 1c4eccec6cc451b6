/*
 * Builds one picture sheet and a JSON manifest from an art source and a catalogue of names. run()
 * loads the palette and the island settings first, because the later steps render with that
 * palette and place sprites by those numbers. Each add step turns names into images with an
 * offset, puts them into the shared sprite map and may fill its own part of the manifest. The
 * packer then gives the images their places and the pixels are copied there. Problems go into the
 * caller's error list while the work goes on, so a result comes back even when errors were found.
 */
#include "tools/worldgen/AtlasBuilder.h"

#include "tools/worldgen/ArtColour.h"
#include "tools/worldgen/ArtGrid.h"
#include "tools/worldgen/ArtHash.h"
#include "tools/worldgen/BlockFile.h"
#include "tools/worldgen/BodyPainter.h"
#include "tools/worldgen/GridMarkers.h"
#include "tools/worldgen/InteriorsBuilder.h"
#include "tools/worldgen/PlaceholderPainter.h"
#include "tools/worldgen/ShelfPacker.h"

#include <QtCore/QJsonArray>
#include <QtGui/QColor>

#include <algorithm>

namespace {

// One image waiting for the packer, with the offset that goes into the manifest beside its sheet
// position. What the offset counts from depends on the family: the island picture for bodies and
// houses, the slot for zones, the spot for decor, the mascot box for poses. Interior sprites have
// zero offsets.
struct Sprite {
    QImage image;
    int ox = 0;
    int oy = 0;
};

// The numbers here stand in for keys that island.txt leaves out. Row ty is the top surface that
// houses, zones and most decor stand on, and the two slots are the left columns where a zone may
// be put.
struct Island {
    int w = 130, h = 120, ty = 64, left = 8, right = 122;
    int slotLeft = 10, slotRight = 92, zoneWidth = 28, bodyVariants = 4;
};

// The mascot box of the world engine.
constexpr int mascotW = 13;
// Poses are centred in this box and stand on its last row. A larger grid is reported in
// addMascot().
constexpr int mascotH = 10;

// A missing section or key quietly gives the fallback. A key that is there without a whole number
// also gives the fallback, but adds an error with the line of the entry.
int integer(const BlockFile::Section* s, const QString& key, int fallback, QStringList& errors)
{
    const BlockFile::Entry* e = s ? s->find(key) : nullptr;
    if (!e) {
        return fallback;
    }
    bool ok = false;
    const int v = e->values.value(0).toInt(&ok);
    if (!ok) {
        errors.append(QStringLiteral("line %1: \"%2\" is not a whole number").arg(e->line).arg(key));
    }
    return ok ? v : fallback;
}

QJsonObject pointJson(QPoint p)
{
    return QJsonObject{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}};
}

// The smallest box around the pixels that are not fully transparent. A picture without such pixels
// gives a null box at 0,0, and QImage::copy() then takes the whole picture, so image and offset
// still agree.
QRect opaqueBounds(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Holds the state of one build. The source, the catalogue and the error list are kept as
// references, so they must outlive the object, and run() is meant to be called once because the
// add steps append to the same lists and maps.
class Builder {
public:
    Builder(const ArtSource& source, const WorldCatalogue& catalogue, QStringList& errors)
        : m_source(source), m_catalogue(catalogue), m_errors(errors)
    {
    }

    AtlasBuilder::Result run();

private:
    // The hand-made grid of a sprite, else the family's placeholder.
    ArtGrid grid(const QString& family, const QString& name, const std::function<ArtGrid()>& placeholder);
    BlockFile blocks(const QString& file);
    void add(const QString& name, const QImage& image, int ox, int oy);
    void checkInside(const QString& name, int ox, int oy, const QSize& size, int dx);

    void readIsland();
    void addBodies();
    void addHouses();
    void addZonesAndDecor();
    void addMascot();
    void addInteriors();
    QJsonObject seasons() const;

    const ArtSource& m_source;
    const WorldCatalogue& m_catalogue;
    QStringList& m_errors;
    ArtPalette m_palette;
    Island m_island;
    // Made ready in readIsland() and copied into the manifest at the end, together with the
    // lantern, bodies, houses and interiors below.
    QJsonObject m_islandJson;
    QJsonObject m_lantern;
    // Spot ids with their columns, in file order. They are kept apart from the JSON so that
    // addZonesAndDecor() can test each decor item at each spot.
    QList<QPair<QString, int>> m_spots;
    // Keyed by the full sprite name with its family, such as "house/igloo". The map is sorted by
    // key, so the packer gets its items in the same order on each run with the same names.
    QMap<QString, Sprite> m_sprites;
    QJsonObject m_bodies;
    QJsonObject m_houses;
    QJsonObject m_interiors;
    // Summer to winter colours gathered by BodyPainter while the bodies are drawn. seasons() reads
    // them, so it has to run after addBodies().
    QMap<QRgb, QRgb> m_winter;
    int m_sheetWidth = 1024;
    AtlasBuilder::Result m_result;
};

// A file that can't be read gives an empty BlockFile. Its section() calls then return null, which
// the callers handle by using fallbacks or adding errors.
BlockFile Builder::blocks(const QString& file)
{
    const auto text = m_source.read(file, m_errors);
    return text ? BlockFile::parse(file, *text, m_errors) : BlockFile{};
}

ArtGrid Builder::grid(const QString& family, const QString& name, const std::function<ArtGrid()>& placeholder)
{
    const QString file = family + u'/' + name + QStringLiteral(".grid");
    if (m_source.has(file)) {
        // A grid that exists but can't be read falls through to the placeholder below. A grid that
        // was read counts as hand-made even if parsing it adds errors.
        if (const auto text = m_source.read(file, m_errors)) {
            m_result.handMade.append(family + u'/' + name);
            return ArtGrid::parse(file, *text, m_errors);
        }
    }
    m_result.placeholders.append(family + u'/' + name);
    return placeholder();
}

void Builder::add(const QString& name, const QImage& image, int ox, int oy)
{
    // A second sprite under the same name replaces the first, which is why names start with their
    // family.
    m_sprites.insert(name, Sprite{image, ox, oy});
}

// A sprite drawn into the island picture must lie inside it, at every place
// the composer may put it.
void Builder::checkInside(const QString& name, int ox, int oy, const QSize& size, int dx)
{
    // dx is the column of the slot or spot, or 0 for sprites placed straight on the island. For
    // example, a decor item 20 wide with ox 0 on a spot at 115 ends at 135, which is more than a
    // width of 130, so it is reported. The check changes nothing: the caller still adds the
    // sprite.
    if (dx + ox < 0 || oy < 0 || dx + ox + size.width() > m_island.w || oy + size.height() > m_island.h) {
        m_errors.append(QStringLiteral("%1: %2 × %3 at %4,%5 leaves the island picture")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dx + ox)
                            .arg(oy));
    }
}

void Builder::readIsland()
{
    const BlockFile file = blocks(QStringLiteral("island.txt"));
    const BlockFile::Section* s = file.section(QStringLiteral("island"));
    if (!s) {
        m_errors.append(QStringLiteral("island.txt: no [island] section"));
    }
    // From here on the members hold the values of the file. A null section is fine for integer(),
    // so after the error above the build goes on with the built-in numbers.
    Island& i = m_island;
    i.w = integer(s, QStringLiteral("w"), i.w, m_errors);
    i.h = integer(s, QStringLiteral("h"), i.h, m_errors);
    i.ty = integer(s, QStringLiteral("ty"), i.ty, m_errors);
    i.left = integer(s, QStringLiteral("left"), i.left, m_errors);
    i.right = integer(s, QStringLiteral("right"), i.right, m_errors);
    i.slotLeft = integer(s, QStringLiteral("slotLeft"), i.slotLeft, m_errors);
    i.slotRight = integer(s, QStringLiteral("slotRight"), i.slotRight, m_errors);
    i.zoneWidth = integer(s, QStringLiteral("zoneWidth"), i.zoneWidth, m_errors);
    i.bodyVariants = integer(s, QStringLiteral("bodyVariants"), i.bodyVariants, m_errors);
    m_sheetWidth = integer(s, QStringLiteral("sheetWidth"), m_sheetWidth, m_errors);
    // The body needs at least its first rows inside the picture, hence ty + 2. Of these values
    // just the variant count is corrected, so that each theme still gets variant 0 and its entry
    // in the manifest.
    if (i.bodyVariants < 1 || i.w <= 0 || i.h <= 0 || i.ty + 2 > i.h) {
        m_errors.append(QStringLiteral("island.txt: body variants must be 1 or more, and ty + 2 within the height"));
        i.bodyVariants = std::max(1, i.bodyVariants);
    }
    QJsonArray spots;
    // A spot line reads "spot id x name…". Everything after the column goes into the "only" list,
    // and without such names the key is left out of the JSON. A column that is missing or not a
    // number becomes 0.
    for (const BlockFile::Entry& e : s ? s->all(QStringLiteral("spot")) : QList<BlockFile::Entry>{}) {
        const QString id = e.values.value(0);
        const int x = e.values.value(1).toInt();
        if (!m_catalogue.decorSpots.contains(id)) {
            m_errors.append(QStringLiteral("island.txt:%1: spot %2 is not a decor spot of the program").arg(e.line).arg(id));
        }
        QJsonObject spot{{QStringLiteral("id"), id}, {QStringLiteral("x"), x}};
        if (e.values.size() > 2) {
            spot.insert(QStringLiteral("only"), QJsonArray::fromStringList(e.values.mid(2)));
        }
        // An unknown id is reported above but the spot is still kept, so decor is checked against
        // it as well.
        m_spots.append({id, x});
        spots.append(spot);
    }
    m_islandJson = QJsonObject{
        {QStringLiteral("w"), i.w},
        {QStringLiteral("h"), i.h},
        {QStringLiteral("ty"), i.ty},
        {QStringLiteral("left"), i.left},
        {QStringLiteral("right"), i.right},
        {QStringLiteral("slots"), QJsonObject{{QStringLiteral("left"), i.slotLeft}, {QStringLiteral("right"), i.slotRight}}},
        {QStringLiteral("zoneWidth"), i.zoneWidth},
        {QStringLiteral("bodyVariants"), i.bodyVariants},
        {QStringLiteral("decorSpots"), spots}};

    const BlockFile::Section* lantern = file.section(QStringLiteral("lantern"));
    // The lantern box may be left out and then uses the numbers given here, while the three
    // colours below must be present. A colour that can't be parsed is reported and written as the
    // text of value 0, so the key is always in the manifest.
    m_lantern = QJsonObject{{QStringLiteral("dx"), integer(lantern, QStringLiteral("dx"), 12, m_errors)},
                            {QStringLiteral("dy"), integer(lantern, QStringLiteral("dy"), 6, m_errors)},
                            {QStringLiteral("w"), integer(lantern, QStringLiteral("w"), 3, m_errors)},
                            {QStringLiteral("h"), integer(lantern, QStringLiteral("h"), 4, m_errors)}};
    for (const char* key : {"off", "on", "handle"}) {
        const QString text = lantern ? lantern->text(QLatin1String(key)) : QString();
        const auto rgb = ArtColour::parse(text);
        if (!rgb) {
            m_errors.append(QStringLiteral("island.txt [lantern]: \"%1\" must be #rrggbb").arg(QLatin1String(key)));
        }
        m_lantern.insert(QLatin1String(key), ArtColour::text(rgb.value_or(0)));
    }
}

void Builder::addBodies()
{
    const BlockFile file = blocks(QStringLiteral("bodies.txt"));
    // The body reaches a little past the left and right limits of the island: with 8 and 122 it
    // covers columns 6 to 123. These columns must lie within the picture, because the painter uses
    // them as list indexes.
    const BodyPainter::Geometry g{m_island.w, m_island.h, m_island.ty, m_island.left - 2, m_island.right + 1};
    for (const QString& theme : m_catalogue.themes) {
        const BlockFile::Section* s = file.section(theme);
        if (!s) {
            // A theme without its own block borrows the shared [placeholder] block. If that is
            // missing too, the theme gets no body at all.
            s = file.section(QStringLiteral("placeholder"));
            m_result.placeholders.append(QStringLiteral("body/") + theme);
            if (!s) {
                m_errors.append(QStringLiteral("bodies.txt: no block for %1 and no [placeholder]").arg(theme));
                continue;
            }
        } else {
            m_result.handMade.append(QStringLiteral("body/") + theme);
        }
        // The block is copied to give it the theme's name, because BodyPainter takes its random
        // seed from that name. Two themes that share the placeholder block therefore draw from
        // different seeds instead of repeating one island.
        BlockFile::Section named = *s;
        named.name = theme;
        for (int v = 0; v < m_island.bodyVariants; ++v) {
            const QString name = theme + u'/' + QString::number(v);
            const BodyPainter::Result body = BodyPainter::paint(named, g, v, m_winter, m_errors);
            const QRect box = opaqueBounds(body.image);
            // The body is cropped to save room on the sheet and the corner of the crop becomes its
            // offset. The crystal points below are not shifted by the crop, as they are given in
            // island pixels.
            add(QStringLiteral("body/") + name, body.image.copy(box), box.x(), box.y());
            QJsonArray crystals;
            for (const QPoint& p : body.crystals) {
                crystals.append(pointJson(p));
            }
            // Keys here are "theme/variant" without the "body/" that the sprite name carries. With
            // 4 variants they end in 0 to 3.
            m_bodies.insert(name, QJsonObject{{QStringLiteral("crystals"), crystals}});
        }
    }
}

void Builder::addHouses()
{
    for (const QString& house : m_catalogue.houses) {
        const ArtGrid g = grid(QStringLiteral("houses"), house, [&] { return PlaceholderPainter::house(house); });
        const QImage image = g.render(m_palette, m_errors);
        // Centres the house and then applies its own "dx" shift. On an island 130 wide, a house 41
        // wide starts at 65 - 20 = 45.
        const int ox = m_island.w / 2 - g.width() / 2 + g.number(QStringLiteral("dx"), 0);
        // "sink" says how many rows reach into the ground. With ty 64, the default sink of 1 and a
        // height of 30, the house starts at row 35 and its last row is 64, the surface row itself.
        // With sink 0 it would end one row above the surface.
        const int oy = m_island.ty + g.number(QStringLiteral("sink"), 1) - g.height();
        checkInside(QStringLiteral("house/") + house, ox, oy, image.size(), 0);
        add(QStringLiteral("house/") + house, image, ox, oy);

        // Markers are read in the grid's own pixels, so ox and oy are added to windows, chimney
        // and roof line to get island pixels. A change to the placement above moves them along
        // with the house.
        const GridMarkers markers = GridMarkers::read(g, m_errors);
        QJsonArray windows;
        for (const GridMarkers::Window& w : markers.windows) {
            QJsonObject window{{QStringLiteral("id"), w.id},
                               {QStringLiteral("x"), ox + w.rect.x()},
                               {QStringLiteral("y"), oy + w.rect.y()},
                               {QStringLiteral("w"), w.rect.width()},
                               {QStringLiteral("h"), w.rect.height()}};
            if (w.glass) {
                window.insert(QStringLiteral("glass"), true);
            }
            windows.append(window);
        }
        QJsonObject entry{{QStringLiteral("windows"), windows}};
        // A chimney is optional and its key is simply left out. A roof line is required: without
        // one an error is added, though the house still gets its entry.
        if (markers.chimney) {
            entry.insert(QStringLiteral("chimney"), pointJson(*markers.chimney + QPoint(ox, oy)));
        }
        if (!markers.roofLine.isEmpty()) {
            QJsonArray roof;
            for (const QPoint& p : markers.roofLine) {
                roof.append(QJsonArray{ox + p.x(), oy + p.y()});
            }
            entry.insert(QStringLiteral("roofLine"), roof);
        } else {
            m_errors.append(QStringLiteral("house/%1: no roof line (letter R)").arg(house));
        }
        m_houses.insert(house, entry);
    }
}

void Builder::addZonesAndDecor()
{
    for (const QString& zone : m_catalogue.zones) {
        const ArtGrid g = grid(QStringLiteral("zones"), zone, [&] { return PlaceholderPainter::zone(zone); });
        const QImage image = g.render(m_palette, m_errors);
        // The offset counts from the left edge of a slot, not from the island. A zone 20 wide in a
        // slot of 28 gets ox 4, so with the slot at column 10 it is drawn from column 14.
        const int ox = (m_island.zoneWidth - g.width()) / 2 + g.number(QStringLiteral("dx"), 0);
        const int oy = m_island.ty + g.number(QStringLiteral("sink"), 1) - g.height();
        // The same sprite serves both slots, so it has to fit in the island picture at either one.
        checkInside(QStringLiteral("zone/") + zone, ox, oy, image.size(), m_island.slotLeft);
        checkInside(QStringLiteral("zone/") + zone, ox, oy, image.size(), m_island.slotRight);
        add(QStringLiteral("zone/") + zone, image, ox, oy);
    }
    for (const QString& item : m_catalogue.decor) {
        const ArtGrid g = grid(QStringLiteral("decor"), item, [&] { return PlaceholderPainter::decor(item); });
        const QImage image = g.render(m_palette, m_errors);
        const int ox = g.number(QStringLiteral("dx"), 0);
        // A grid with its own "oy" names its top row directly, which suits things that don't stand
        // on the ground. Other items are set on the surface by "sink", as houses are.
        const int oy = g.settings.contains(QStringLiteral("oy"))
                           ? g.number(QStringLiteral("oy"), 0)
                           : m_island.ty + g.number(QStringLiteral("sink"), 1) - g.height();
        // The column of the spot is added just for this check. The stored offset stays relative,
        // so one sprite can be used on any spot.
        for (const auto& [spot, x] : m_spots) {
            checkInside(QStringLiteral("decor/") + item + QStringLiteral(" on ") + spot, ox, oy, image.size(), x);
        }
        add(QStringLiteral("decor/") + item, image, ox, oy);
    }
}

void Builder::addMascot()
{
    for (const QString& pose : m_catalogue.mascotPoses) {
        const ArtGrid g = grid(QStringLiteral("vovuvado"), pose, [&] { return PlaceholderPainter::mascot(pose); });
        if (g.width() > mascotW || g.height() > mascotH) {
            m_errors.append(QStringLiteral("vovuvado/%1: larger than the mascot's %2 × %3 box").arg(pose).arg(mascotW).arg(mascotH));
        }
        // A pose 9 wide and 8 high gets the offset 2,2: centred across the box and resting on its
        // bottom row. Poses of different heights thus keep their feet on one line.
        add(QStringLiteral("vovuvado/") + pose, g.render(m_palette, m_errors), (mascotW - g.width()) / 2,
            mascotH - g.height());
    }
}

void Builder::addInteriors()
{
    InteriorsBuilder::Result interiors = InteriorsBuilder::build(m_source, m_palette, m_catalogue.houses, m_errors);
    // These sprites come with complete names and go into the same map as the others, so their
    // names must not clash with the families above.
    for (auto it = interiors.sprites.cbegin(); it != interiors.sprites.cend(); ++it) {
        add(it.key(), it.value(), 0, 0);
    }
    m_interiors = interiors.interiors;
    m_result.placeholders.append(interiors.placeholders);
    m_result.handMade.append(interiors.handMade);
}

QJsonObject Builder::seasons() const
{
    // The palette's winter colours come first and the pairs from the bodies are laid over them.
    // Where both know a summer colour, the pair from the bodies wins.
    QMap<QRgb, QRgb> winter = m_palette.winter();
    for (auto it = m_winter.cbegin(); it != m_winter.cend(); ++it) {
        winter.insert(it.key(), it.value());
    }
    QJsonObject map;
    for (auto it = winter.cbegin(); it != winter.cend(); ++it) {
        map.insert(ArtColour::text(it.key()), ArtColour::text(it.value()));
    }
    // Both seasons share one colour map, so a change to it shows in "winter" and in "newyear"
    // alike.
    return QJsonObject{{QStringLiteral("snow"), QJsonArray{QStringLiteral("newyear"), QStringLiteral("winter")}},
                       {QStringLiteral("winter"), map},
                       {QStringLiteral("newyear"), map}};
}

AtlasBuilder::Result Builder::run()
{
    // The palette must be loaded before any grid is rendered. Without it the default palette is
    // used and the read error stays in the list.
    if (const auto text = m_source.read(QStringLiteral("palette.txt"), m_errors)) {
        m_palette = ArtPalette::parse(QStringLiteral("palette.txt"), *text, m_errors);
    }
    readIsland();
    addBodies();
    addHouses();
    addZonesAndDecor();
    addMascot();
    addInteriors();

    QList<ShelfPacker::Item> items;
    for (auto it = m_sprites.cbegin(); it != m_sprites.cend(); ++it) {
        items.append({it.key(), it->image.size()});
    }
    const ShelfPacker::Result packed = ShelfPacker::pack(items, m_sheetWidth, 1, m_errors);
    m_result.sheet = QImage(packed.sheet, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the sheet is cleared to transparent before the sprites
    // go in. The space between them would otherwise hold random colours.
    m_result.sheet.fill(0);
    QJsonObject sprites;
    for (const ShelfPacker::Placed& p : packed.placed) {
        const Sprite& s = m_sprites[p.name];
        for (int y = 0; y < p.size.height(); ++y) {
            for (int x = 0; x < p.size.width(); ++x) {
                // Pixels are set with their alpha rather than painted over the sheet, so
                // half-transparent colours arrive unchanged.
                m_result.sheet.setPixel(p.at.x() + x, p.at.y() + y, s.image.pixel(x, y));
            }
        }
        sprites.insert(p.name, QJsonObject{{QStringLiteral("x"), p.at.x()},
                                           {QStringLiteral("y"), p.at.y()},
                                           {QStringLiteral("w"), p.size.width()},
                                           {QStringLiteral("h"), p.size.height()},
                                           {QStringLiteral("ox"), s.ox},
                                           {QStringLiteral("oy"), s.oy}});
    }
    QJsonObject palette;
    const QMap<QString, QString> names = m_palette.names();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        palette.insert(it.key(), it.value());
    }
    // Put together last, since its parts are filled by the steps above.
    m_result.manifest = QJsonObject{
        {QStringLiteral("version"), 1},
        {QStringLiteral("image"), QJsonObject{{QStringLiteral("w"), packed.sheet.width()}, {QStringLiteral("h"), packed.sheet.height()}}},
        {QStringLiteral("island"), m_islandJson},
        {QStringLiteral("sprites"), sprites},
        {QStringLiteral("bodies"), m_bodies},
        {QStringLiteral("houses"), m_houses},
        {QStringLiteral("seasons"), seasons()},
        {QStringLiteral("vovuvado"), QJsonObject{{QStringLiteral("lantern"), m_lantern}}},
        {QStringLiteral("palette"), palette},
        {QStringLiteral("interiors"), m_interiors}};
    // The steps add names family by family. Sorting makes the report independent of the order of
    // the steps and of the catalogue.
    std::sort(m_result.placeholders.begin(), m_result.placeholders.end());
    std::sort(m_result.handMade.begin(), m_result.handMade.end());
    return m_result;
}

}  // namespace

AtlasBuilder::Result AtlasBuilder::build(const ArtSource& source, const WorldCatalogue& catalogue, QStringList& errors)
{
    return Builder(source, catalogue, errors).run();
}
