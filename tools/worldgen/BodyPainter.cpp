/*
 * Paints one island body pixel by pixel from a theme block, with its shape and details driven by
 * hashes of the theme name and the variant. The colours are read first, then underside() works out
 * how deep each column reaches. paint() fills the columns with grass, soil and rock and afterwards
 * lays tufts, vines and crystals over them, so these later steps rely on the finished outline.
 * Winter colours are gathered in the caller's map along the way.
 */
#include "tools/worldgen/BodyPainter.h"

#include "tools/worldgen/ArtColour.h"
#include "tools/worldgen/ArtHash.h"

#include <algorithm>
#include <cmath>

namespace {

struct Colours {
    QRgb top, topL, soil, soilD, rock, rockD;
    QList<QRgb> specks, flowers;
    std::optional<QRgb> crystal, vines;
};

// One colour of the block; its winter colour, when given, goes into the map.
std::optional<QRgb> colour(const QString& token, QMap<QRgb, QRgb>& winter, QStringList& errors, const QString& where)
{
    const QStringList parts = token.split(u'/');
    const auto rgb = ArtColour::parse(parts.at(0));
    if (!rgb || parts.size() > 2) {
        errors.append(where + QStringLiteral(": \"%1\" is not #rrggbb or #rrggbb/#rrggbb").arg(token));
        return std::nullopt;
    }
    if (parts.size() == 2) {
        const auto cold = ArtColour::parse(parts.at(1));
        if (!cold) {
            errors.append(where + QStringLiteral(": winter colour \"%1\" is not #rrggbb").arg(parts.at(1)));
        } else {
            // Keys and values are stored without alpha so that equal colours always meet in the
            // map. The same pair may come again, as each variant reads the block anew. A different
            // winter colour for a known key is reported, and the later one stays.
            const QRgb key = *rgb & 0xffffffu;
            if (winter.contains(key) && winter.value(key) != (*cold & 0xffffffu)) {
                errors.append(where + QStringLiteral(": %1 already turns into another winter colour").arg(parts.at(0)));
            }
            winter.insert(key, *cold & 0xffffffu);
        }
    }
    return *rgb | 0xff000000u;
}

// Colours that don't parse are reported and left out, so the list can be shorter than the line, or
// empty when the key is missing.
QList<QRgb> colourList(const BlockFile::Section& s, const QString& key, QMap<QRgb, QRgb>& winter, QStringList& errors)
{
    QList<QRgb> list;
    if (const auto* entry = s.find(key)) {
        for (const QString& token : entry->values) {
            if (const auto c = colour(token, winter, errors, QStringLiteral("bodies.txt:%1").arg(entry->line))) {
                list.append(*c);
            }
        }
    }
    return list;
}

QRgb required(const BlockFile::Section& s, const QString& key, QMap<QRgb, QRgb>& winter, QStringList& errors)
{
    const QList<QRgb> list = colourList(s, key, winter, errors);
    if (list.isEmpty()) {
        errors.append(QStringLiteral("bodies.txt [%1]: \"%2\" missing").arg(s.name, key));
        // Opaque magenta lets the painting go on and makes the missing colour easy to spot.
        return 0xffff00ffu;
    }
    return list.first();
}

// The lowest row of the body in each column.
QList<int> underside(const QString& shape, const BodyPainter::Geometry& g, quint32 seed, int depth)
{
    // The extra 0.5 in the half width keeps u just inside -1 and 1 at the end columns. For columns
    // 6 to 123 the centre is 64.5 and the half width 59, so u at the ends is about 0.99 and the
    // body keeps a little depth there.
    const double cx = (g.x0 + g.x1) / 2.0;
    const double half = (g.x1 - g.x0) / 2.0 + 0.5;
    // Three lumps of the underside whose place and size the variant picks.
    double lumpX[3], lumpW[3], lumpA[3];
    for (int i = 0; i < 3; ++i) {
        lumpX[i] = cx + (ArtHash::below(ArtHash::mix(seed, 11, i), 81) - 40);
        lumpW[i] = 8 + ArtHash::below(ArtHash::mix(seed, 12, i), 10);
        lumpA[i] = ArtHash::below(ArtHash::mix(seed, 13, i), 9) - 2;
    }
    // One entry per picture column, with -1 where there is no body. The range x0 to x1 must lie
    // inside it.
    QList<int> bottom(g.w, -1);
    double jag = 0;
    for (int x = g.x0; x <= g.x1; ++x) {
        const double u = std::clamp((x - cx) / half, -1.0, 1.0);
        double d = 0;
        if (shape == QLatin1String("cloud")) {
            const double puff = std::abs(std::sin((x - g.x0) / 6.0 + ArtHash::below(seed, 7)));
            d = depth * 0.7 * std::sqrt(std::max(0.0, 1 - u * u)) + 6 * std::sqrt(puff) * (1 - u * u);
        } else {
            d = depth * std::pow(std::max(0.0, 1 - u * u), 0.8);
            for (int i = 0; i < 3; ++i) {
                const double k = (x - lumpX[i]) / lumpW[i];
                d += lumpA[i] * std::exp(-k * k) * (1 - std::abs(u));
            }
            // Half of the last value is carried into the next column, so the edge is ragged
            // without jumping. A jag of 1 followed by a step of 2 gives 0.5 + 1 = 1.5.
            jag = jag * 0.5 + (ArtHash::below(ArtHash::mix(seed, 14, x), 5) - 2) * 0.5;
            d += jag;
        }
        // The body is at least three rows deep below the surface row and never leaves the picture.
        // With ty 64 and a height of 120 the result stays within 67 and 119.
        bottom[x] = std::min(g.h - 1, g.ty + 3 + int(std::lround(std::max(0.0, d))));
    }
    return bottom;
}

}  // namespace

BodyPainter::Result BodyPainter::paint(const BlockFile::Section& theme, const Geometry& g, int variant,
                                       QMap<QRgb, QRgb>& winter, QStringList& errors)
{
    Colours c{required(theme, QStringLiteral("top"), winter, errors),
              required(theme, QStringLiteral("topL"), winter, errors),
              required(theme, QStringLiteral("soil"), winter, errors),
              required(theme, QStringLiteral("soilD"), winter, errors),
              required(theme, QStringLiteral("rock"), winter, errors),
              required(theme, QStringLiteral("rockD"), winter, errors),
              colourList(theme, QStringLiteral("specks"), winter, errors),
              colourList(theme, QStringLiteral("flowers"), winter, errors),
              std::nullopt,
              std::nullopt};
    if (const QList<QRgb> l = colourList(theme, QStringLiteral("crystal"), winter, errors); !l.isEmpty()) {
        c.crystal = l.first();
    }
    if (const QList<QRgb> l = colourList(theme, QStringLiteral("vines"), winter, errors); !l.isEmpty()) {
        c.vines = l.first();
    }
    const QString shape = theme.text(QStringLiteral("shape"), QStringLiteral("rock"));
    const int depth = theme.text(QStringLiteral("depth"), QStringLiteral("40")).toInt();
    const int tufts = theme.text(QStringLiteral("tufts"), QStringLiteral("4")).toInt();
    const int soilRows = theme.text(QStringLiteral("soilRows"), QStringLiteral("11")).toInt();
    // The same theme and variant always give the same seed, so a rebuild repeats the picture. The
    // small number after the seed in the mix() calls keeps the choices apart; a new feature needs
    // one that is not yet used.
    const quint32 seed = ArtHash::of(theme.name + u'/' + QString::number(variant));

    Result result;
    result.image = QImage(g.w, g.h, QImage::Format_ARGB32);
    result.image.fill(0);
    QImage& img = result.image;
    const QList<int> bottom = underside(shape, g, seed, depth + ArtHash::below(ArtHash::mix(seed, 1), 9) - 4);
    const auto put = [&img](int x, int y, QRgb rgb) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) {
            img.setPixel(x, y, rgb | 0xff000000u);
        }
    };
    const double cx = (g.x0 + g.x1) / 2.0;
    for (int x = g.x0; x <= g.x1; ++x) {
        // Rounded ends: the first and last two columns start lower.
        const int edge = std::min(x - g.x0, g.x1 - x);
        const int start = g.ty + (edge == 0 ? 2 : edge == 1 ? 1 : 0);
        // The grass hangs a little over the earth here and there.
        const int grassEnd = g.ty + 4 + (ArtHash::below(ArtHash::mix(seed, 9, x / 2), 4) == 0 ? 1 : 0);
        // Dividing x by 4 gives four neighbouring columns the same soil depth, so the border runs
        // in short steps. The grass line above does this with pairs.
        const int soilEnd = g.ty + 4 + soilRows + ArtHash::below(ArtHash::mix(seed, 2, x / 4), 3) - 1;
        // Light from the left: the right side and the deep rock are darker.
        const double side = (x - cx) / (g.x1 - cx);
        for (int y = start; y <= bottom[x]; ++y) {
            const quint32 h = ArtHash::mix(seed, 3, x, y);
            // At least 1 is used as the divisor, because a shallow column may end at or above the
            // end of its soil.
            const double depthShare = double(y - soilEnd) / std::max(1, bottom[x] - soilEnd);
            QRgb rgb;
            if (y == g.ty) {
                rgb = c.topL;
            } else if (y < grassEnd) {
                rgb = c.top;
            } else if (y < soilEnd) {
                // Different bits of one hash decide about dark soil, specks and the speck's
                // colour, so these choices don't simply follow each other.
                rgb = ArtHash::below(h, 100) < 6 ? c.soilD : c.soil;
                if (!c.specks.isEmpty() && ArtHash::below(h >> 8, 100) < 3) {
                    rgb = c.specks.at(ArtHash::below(h >> 16, int(c.specks.size())));
                }
            } else if (y == soilEnd) {
                rgb = c.soilD;
            } else {
                // With side 0.5, a depth share of 0.5 and a draw of 50 the sum is 0.5 + 0.4 + 0 =
                // 0.9, so the pixel is dark. At side -0.5 the same depth gives -0.1 and it stays
                // light.
                const bool dark = side + depthShare * 0.8 + (ArtHash::below(h, 100) - 50) / 160.0 > 0.75;
                // Cracks repeat every 9 rows and rise by 3 rows for each 11 columns to the right.
                // The hash leaves gaps in them.
                const bool crack = (y - g.ty + (x / 11) * 3) % 9 == 0 && ArtHash::below(h >> 4, 4) > 0;
                rgb = dark || crack ? c.rockD : c.rock;
            }
            // A darker rim along the sides and the underside.
            const bool rim = y >= grassEnd && (y >= bottom[x] || edge == 0 || (x > g.x0 && y > bottom[x - 1])
                                               || (x < g.x1 && y > bottom[x + 1]));
            // The rim wins over the colour chosen above. A pixel also counts as rim when it lies
            // below the end of a neighbouring column: if that ends at row 90 and this one at 93,
            // rows 91 to 93 are darkened.
            put(x, y, rim ? c.rockD : rgb);
        }
    }
    // Tufts and flowers on the top edge.
    for (int x = g.x0 + 2; x <= g.x1 - 2; ++x) {
        const quint32 h = ArtHash::mix(seed, 4, x);
        // "tufts" is a share of 20, so the default 4 gives a tuft on roughly one column in five.
        if (ArtHash::below(h, 20) >= tufts) {
            continue;
        }
        put(x, g.ty - 1, c.topL);
        if (ArtHash::below(h >> 8, 3) == 0) {
            put(x, g.ty - 2, c.top);
        }
        if (!c.flowers.isEmpty() && ArtHash::below(h >> 12, 4) == 0) {
            // Comes after the blade because a flower takes the same pixel and must replace it.
            put(x, g.ty - 2, c.flowers.at(ArtHash::below(h >> 16, int(c.flowers.size()))));
        }
    }
    // Roots or vines hanging from the underside.
    if (c.vines) {
        for (int x = g.x0 + 8; x <= g.x1 - 8; x += 5 + ArtHash::below(ArtHash::mix(seed, 5, x), 6)) {
            const int length = 3 + ArtHash::below(ArtHash::mix(seed, 6, x), 7);
            for (int k = 1; k <= length && bottom[x] + k < g.h; ++k) {
                // The vine sways by one column: rows 1 to 3 hang straight, 4 to 7 are moved right,
                // and from 8 it is back.
                put(x + (k / 4) % 2, bottom[x] + k, *c.vines);
            }
        }
    }
    // Crystals in the rock, each a small diamond around its glowing point.
    if (c.crystal) {
        const QRgb light = ArtColour::mix(*c.crystal, 0xffffffu, 0.55);
        const QRgb dark = ArtColour::mix(*c.crystal, 0x000000u, 0.35);
        for (int i = 0; i < 3; ++i) {
            // Three starting columns 36 apart, each then shifted a little by the variant. For
            // columns 6 to 123 they are 28, 64 and 100.
            const int x = (g.x0 + g.x1) / 2 - 36 + i * 36 + ArtHash::below(ArtHash::mix(seed, 7, i), 13) - 6;
            const int top = g.ty + 3 + soilRows + 3;
            // The room between the soil and the underside for the centre of a crystal. With top 81
            // and bottom 100 it is 15, so the centre may go down to row 96 and the diamond ends at
            // 98, inside the rock. A shallow column gets no crystal, so the list can hold fewer
            // than three points.
            const int room = bottom[x] - 4 - top;
            if (room < 0) {
                continue;
            }
            const int y = top + ArtHash::below(ArtHash::mix(seed, 8, i), room + 1);
            for (const QPoint d : {QPoint(0, -2), QPoint(-1, -1), QPoint(1, -1), QPoint(-2, 0), QPoint(2, 0),
                                   QPoint(-1, 1), QPoint(1, 1), QPoint(0, 2)}) {
                put(x + d.x(), y + d.y(), dark);
            }
            for (const QPoint d : {QPoint(0, -1), QPoint(-1, 0), QPoint(1, 0), QPoint(0, 1)}) {
                put(x + d.x(), y + d.y(), *c.crystal);
            }
            put(x, y, light);
            result.crystals.append(QPoint(x, y));
        }
    }
    return result;
}
