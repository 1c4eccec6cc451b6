/*
 * Composes sample pictures from the manifest, the sprite sheet and the character data, and lays
 * them out on one sheet. Islands and interiors are built by copying sprites with blit, while
 * people and pets are drawn letter by letter from text rows. render picks the combinations from
 * the catalogue, collects the finished images in lists, and only then sizes the sheet, because its
 * height depends on how many there are. In each composition later layers overwrite earlier ones,
 * so the order of the drawing calls decides what is in front.
 */
#include "tools/worldgen/ArtPreview.h"

#include "tools/worldgen/ArtColour.h"

#include <QtCore/QJsonArray>

namespace {

// Copies the sprite's rectangle to (x, y) moved by its own offset ox, oy. A sprite the manifest
// lacks arrives as an empty object with zero width and height, so nothing is drawn. The target is
// clipped but the source isn't: the rectangle must lie inside the sheet.
void blit(QImage& target, const QImage& sheet, const QJsonObject& sprite, int x, int y)
{
    const int sx = sprite.value(QStringLiteral("x")).toInt();
    const int sy = sprite.value(QStringLiteral("y")).toInt();
    const int ox = sprite.value(QStringLiteral("ox")).toInt();
    const int oy = sprite.value(QStringLiteral("oy")).toInt();
    for (int r = 0; r < sprite.value(QStringLiteral("h")).toInt(); ++r) {
        for (int c = 0; c < sprite.value(QStringLiteral("w")).toInt(); ++c) {
            const QRgb p = sheet.pixel(sx + c, sy + r);
            const int tx = x + ox + c, ty = y + oy + r;
            // Visible pixels replace what is there without blending; fully transparent ones leave
            // it alone.
            if (qAlpha(p) && tx >= 0 && ty >= 0 && tx < target.width() && ty < target.height()) {
                target.setPixel(tx, ty, p);
            }
        }
    }
}

// Stacks the body, the left and right zones at their slots' x, and then the house, which covers
// them where they overlap. Winter is applied to the finished picture, so it reaches every layer.
QImage island(const QJsonObject& m, const QImage& sheet, const QString& theme, int variant, const QString& house,
              const QString& left, const QString& right, bool winter)
{
    const QJsonObject isl = m.value(QStringLiteral("island")).toObject();
    const QJsonObject sprites = m.value(QStringLiteral("sprites")).toObject();
    const QJsonObject slots = isl.value(QStringLiteral("slots")).toObject();
    QImage img(isl.value(QStringLiteral("w")).toInt(), isl.value(QStringLiteral("h")).toInt(), QImage::Format_ARGB32);
    img.fill(0);
    blit(img, sheet, sprites.value(QStringLiteral("body/%1/%2").arg(theme).arg(variant)).toObject(), 0, 0);
    blit(img, sheet, sprites.value(QStringLiteral("zone/") + left).toObject(), slots.value(QStringLiteral("left")).toInt(), 0);
    blit(img, sheet, sprites.value(QStringLiteral("zone/") + right).toObject(), slots.value(QStringLiteral("right")).toInt(), 0);
    blit(img, sheet, sprites.value(QStringLiteral("house/") + house).toObject(), 0, 0);
    if (winter) {
        const QJsonObject map = m.value(QStringLiteral("seasons")).toObject().value(QStringLiteral("winter")).toObject();
        const int ty = isl.value(QStringLiteral("ty")).toInt();
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                const QString to = map.value(ArtColour::text(p)).toString();
                // The alpha test matters because an empty pixel reads as "#000000" and would be
                // painted if black had a winter colour.
                if (qAlpha(p) && !to.isEmpty()) {
                    img.setPixel(x, y, *ArtColour::parse(to) | 0xff000000u);
                }
            }
        }
        // Snow comes after the recolouring, so its own colour is not looked up in the winter map.
        // In each column only the topmost visible pixel turns white, and only above row ty + 2:
        // with ty 40, rows 0 to 41 are searched, and a column that starts lower gets none.
        for (int x = 0; x < img.width(); ++x) {
            for (int y = 0; y < ty + 2; ++y) {
                if (qAlpha(img.pixel(x, y))) {
                    img.setPixel(x, y, qRgb(246, 248, 252));
                    break;
                }
            }
        }
    }
    return img;
}

// Draws one figure from the ground up: ground, face, hair, outfit, legs, shoes. The data uses
// letters for roles such as skin or top, so the same rows serve every colour choice.
QImage person(const QJsonObject& ch, const QString& hair, const QString& outfit, QRgb skin, QRgb top, QRgb hairColour)
{
    const int w = ch.value(QStringLiteral("w")).toInt(), h = ch.value(QStringLiteral("h")).toInt();
    const int ox = ch.value(QStringLiteral("ox")).toInt(), oy = ch.value(QStringLiteral("oy")).toInt();
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(0);
    const QJsonObject colours = ch.value(QStringLiteral("colors")).toObject();
    // A missing or malformed colour becomes opaque black instead of failing.
    const auto named = [&](const char* n) { return ArtColour::parse(colours.value(QLatin1String(n)).toString()).value_or(0) | 0xff000000u; };
    // D is the top's shade, a quarter of the way to black: 0x5a7ac8 becomes 0x445c96. The final
    // "or" restores the full alpha.
    const QHash<QChar, QRgb> palette{{u'S', skin},           {u'E', named("ink")},   {u'm', named("mouth")},
                                     {u'c', named("cheek")}, {u'H', hairColour},     {u'T', top},
                                     {u'D', ArtColour::mix(top, 0, 0.25) | 0xff000000u},
                                     {u'A', named("apron")}, {u'P', named("pants")}, {u'B', named("ink")}};
    // Letters outside the palette leave the layer beneath visible. Only the right and bottom edges
    // are checked, so the offsets and row numbers must not be negative.
    const auto drawRow = [&](int row, const QString& line) {
        for (int j = 0; j < line.size(); ++j) {
            if (palette.contains(line.at(j)) && ox + j < w && oy + row < h) {
                img.setPixel(ox + j, oy + row, palette.value(line.at(j)) | 0xff000000u);
            }
        }
    };
    const auto drawGrid = [&](const QJsonArray& rows, int start) {
        for (int i = 0; i < rows.size(); ++i) drawRow(start + i, rows.at(i).toString());
    };
    // Here each entry is a pair of row number and text, so a layer lists only the rows it touches,
    // unlike drawGrid's consecutive rows.
    const auto drawRows = [&](const QJsonArray& rows) {
        for (const QJsonValue& r : rows) drawRow(r.toArray().at(0).toInt(), r.toArray().at(1).toString());
    };
    // Horizontal runs in image coordinates, without ox and oy. They are drawn first so that the
    // figure covers them.
    for (const QJsonValue& g : ch.value(QStringLiteral("ground")).toArray()) {
        const QJsonObject s = g.toObject();
        for (int j = 0; j < s.value(QStringLiteral("w")).toInt(); ++j) {
            img.setPixel(s.value(QStringLiteral("x")).toInt() + j, s.value(QStringLiteral("y")).toInt(),
                         *ArtColour::parse(s.value(QStringLiteral("c")).toString()) | 0xff000000u);
        }
    }
    drawGrid(ch.value(QStringLiteral("face")).toArray(), 0);
    drawGrid(ch.value(QStringLiteral("hair")).toObject().value(hair).toArray(), 0);
    drawRows(ch.value(QStringLiteral("outfits")).toObject().value(outfit).toArray());
    drawRows(ch.value(outfit == QLatin1String("dress") ? QStringLiteral("dressLegs") : QStringLiteral("legs")).toArray());
    drawRows(ch.value(QStringLiteral("shoes")).toArray());
    return img;
}

// Draws one animal in the given coat, centred sideways and standing on a fixed bottom row whatever
// its height.
QImage pet(const QJsonObject& ch, const QJsonArray& rows, QRgb coat)
{
    const int w = ch.value(QStringLiteral("w")).toInt(), h = ch.value(QStringLiteral("h")).toInt();
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(0);
    const QJsonObject pc = ch.value(QStringLiteral("pets")).toObject().value(QStringLiteral("colors")).toObject();
    const auto named = [&](const char* n) { return ArtColour::parse(pc.value(QLatin1String(n)).toString()).value_or(0) | 0xff000000u; };
    const QRgb ink = 0xff2b211bu;
    // The lighter W goes 60% of the way from the coat to white, so a channel of 201 becomes 233;
    // the darker D goes a quarter of the way to black.
    const QHash<QChar, QRgb> palette{{u'O', coat}, {u't', coat}, {u'D', ArtColour::mix(coat, 0, 0.25) | 0xff000000u},
                                     {u'W', ArtColour::mix(coat, 0xffffff, 0.6) | 0xff000000u}, {u'E', ink}, {u'N', ink},
                                     {u'n', named("pink")}, {u'I', named("ear")}, {u'Y', named("beak")},
                                     {u'H', named("horn")}, {u'K', ink}, {u'C', named("collar")}, {u'B', coat}};
    int widest = 0;
    // All rows share the left edge of the widest one, so ragged rows stay aligned with each other.
    for (const QJsonValue& r : rows) widest = std::max(widest, int(r.toString().size()));
    // The last row always lands on row 18: a grid of 12 rows starts at 7. One taller than 19 rows
    // starts above the image and loses its top rows to the check below.
    const int top = 19 - int(rows.size());
    const int left = (w - widest) / 2;
    for (int j = 0; j < rows.size(); ++j) {
        const QString line = rows.at(j).toString();
        for (int i = 0; i < line.size(); ++i) {
            if (palette.contains(line.at(i)) && left + i >= 0 && left + i < w && top + j >= 0) {
                img.setPixel(left + i, top + j, palette.value(line.at(i)));
            }
        }
    }
    return img;
}

}  // namespace

namespace ArtPreview {

QImage render(const QJsonObject& m, const QImage& sheet, const QJsonObject& ch, const WorldCatalogue& c, int scale)
{
    const int cols = 7;
    QList<QImage> islands;
    // A catalogue with fewer than 20 houses gets a shorter sheet: no winter row, no extra islands
    // just to show every theme, and no people or pets unless it has no houses at all.
    const bool focus = c.houses.size() < 20;
    // Each island shows two zones, so the zones need half as many islands, rounded up: 5 zones
    // need 3.
    const int count = focus ? int(std::max(c.houses.size(), (c.zones.size() + 1) / 2))
                            : int(std::max({c.themes.size(), c.houses.size(), (c.zones.size() + 1) / 2}));
    for (int i = 0; i < count; ++i) {
        // Shorter lists wrap around: with 5 zones, island 2 shows zones 4 and 0. The max with 1
        // prevents a remainder by zero, and value then gives an empty name for an empty list.
        // Themes have no such guard, so at least one is required.
        islands.append(island(m, sheet, c.themes.at(i % c.themes.size()), i % std::max(1, m.value(QStringLiteral("island")).toObject().value(QStringLiteral("bodyVariants")).toInt()), c.houses.value(i % std::max<qsizetype>(1, c.houses.size())),
                              c.zones.value((2 * i) % std::max<qsizetype>(1, c.zones.size())),
                              c.zones.value((2 * i + 1) % std::max<qsizetype>(1, c.zones.size())), false));
    }
    // The winter row indexes directly without wrapping, which needs at least 7 themes and 14
    // zones; the houses suffice because focus is off.
    for (int i = 0; i < cols && !focus; ++i) {
        islands.append(island(m, sheet, c.themes.at(i), 0, c.houses.at(i), c.zones.at(i), c.zones.at(i + 7), true));
    }
    const QJsonObject interiors = m.value(QStringLiteral("interiors")).toObject();
    const QJsonObject sprites = m.value(QStringLiteral("sprites")).toObject();
    QList<QImage> insides;
    for (const QString& house : c.houses) {
        QImage img(130, 96, QImage::Format_ARGB32);
        img.fill(qRgb(214, 237, 249));
        blit(img, sheet, sprites.value(QStringLiteral("interior/") + house).toObject(), 0, 0);
        const QJsonObject layout = interiors.value(QStringLiteral("houses")).toObject().value(house).toObject();
        const QJsonObject defaults = layout.value(QStringLiteral("defaults")).toObject();
        const QJsonObject pieces = interiors.value(QStringLiteral("pieces")).toObject();
        for (const QJsonValue& room : layout.value(QStringLiteral("rooms")).toArray()) {
            for (const QJsonValue& sv : room.toObject().value(QStringLiteral("slots")).toArray()) {
                const QJsonObject slot = sv.toObject();
                const QString kind = defaults.value(slot.value(QStringLiteral("id")).toString()).toString();
                const QJsonObject piece = pieces.value(kind).toObject();
                if (kind.isEmpty()) continue;
                // A slot's point is the bottom centre of its piece: an 11 by 8 piece at (40, 60)
                // starts at (35, 53) and its last row is 60.
                blit(img, sheet, sprites.value(QStringLiteral("piece/") + kind).toObject(),
                     slot.value(QStringLiteral("x")).toInt() - piece.value(QStringLiteral("w")).toInt() / 2,
                     slot.value(QStringLiteral("y")).toInt() - piece.value(QStringLiteral("h")).toInt() + 1);
            }
        }
        // Drawn after the furniture, so it stands in front of it.
        blit(img, sheet, sprites.value(QStringLiteral("vovuvado/idle")).toObject(),
             layout.value(QStringLiteral("vovuvado")).toObject().value(QStringLiteral("x")).toInt(),
             layout.value(QStringLiteral("vovuvado")).toObject().value(QStringLiteral("y")).toInt() - 11);
        insides.append(img);
    }
    QList<QImage> people;
    const QList<QRgb> skins{0xfff1c9a5u, 0xffd9a27au, 0xff8d5a3bu, 0xffe8b48au};
    const QList<QRgb> tops{0xff5a7ac8u, 0xffc0392bu, 0xff43a047u, 0xfff2b84bu, 0xff8b4486u};
    int k = 0;
    for (const QString& hair : focus && !c.houses.isEmpty() ? QStringList() : c.hair) {
        for (const QString& outfit : c.outfits) {
            // The skins repeat after 4 figures and the tops after 5, so a pairing returns only
            // after 20.
            people.append(person(ch, hair, outfit, skins.at(k % 4), tops.at(k % 5), k % 2 ? 0xff2b211bu : 0xffa8642eu));
            ++k;
        }
    }
    const QJsonObject grids = ch.value(QStringLiteral("pets")).toObject().value(QStringLiteral("grids")).toObject();
    k = 0;
    // The empty container has the same type as the pets, which lets both branches of the choice
    // feed one loop.
    for (const auto& [kind, builds] : focus && !c.houses.isEmpty() ? decltype(c.pets)() : c.pets) {
        for (const QString& build : builds) {
            people.append(pet(ch, grids.value(kind).toObject().value(build).toArray(), QList<QRgb>{0xffc9a67cu, 0xff8a7b6eu, 0xff4a3f38u, 0xffe8e2d9u, 0xffd9774au}.at(k++ % 5)));
        }
    }
    // Adding one less than the column count rounds up: 15 islands in 7 columns take 3 rows.
    const int islandRows = int((islands.size() + cols - 1) / cols);
    const int insideRows = int((insides.size() + cols - 1) / cols);
    const int peopleCols = 28;
    const int peopleRows = int((people.size() + peopleCols - 1) / peopleCols);
    // The cells are slightly larger than the 130 by 96 interiors, which leaves a gap of 2 pixels
    // between them.
    QImage out(cols * 132, islandRows * 122 + insideRows * 98 + peopleRows * 26, QImage::Format_ARGB32);
    out.fill(qRgb(111, 178, 226));
    // Skipping transparent pixels keeps the background visible. Nothing is clipped here, so every
    // image must fit at its position on the sheet.
    const auto place = [&out](const QImage& img, int x, int y) {
        for (int r = 0; r < img.height(); ++r)
            for (int cc = 0; cc < img.width(); ++cc)
                if (qAlpha(img.pixel(cc, r))) out.setPixel(x + cc, y + r, img.pixel(cc, r));
    };
    for (int i = 0; i < islands.size(); ++i) place(islands.at(i), (i % cols) * 132, (i / cols) * 122);
    // Each band starts where the previous one ends: 8 islands and 8 houses put the interiors at
    // 244 and the people at 440.
    const int y0 = islandRows * 122;
    for (int i = 0; i < insides.size(); ++i) place(insides.at(i), (i % cols) * 132, y0 + (i / cols) * 98);
    const int y1 = y0 + insideRows * 98;
    for (int i = 0; i < people.size(); ++i) place(people.at(i), (i % peopleCols) * 22 + 2, y1 + (i / peopleCols) * 26);
    // The default fast transformation doesn't smooth, so with a whole scale each pixel becomes a
    // sharp square.
    return out.scaled(out.width() * scale, out.height() * scale);
}

}  // namespace ArtPreview
