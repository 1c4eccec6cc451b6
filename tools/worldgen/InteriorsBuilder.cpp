/*
 * Reads the block files of the interiors folder and joins them into one manifest object, plus the
 * sprites that go with it. Each house block picks a layout, which InteriorPainter turns into a
 * picture and a layout object; the furniture catalogue and the residents' rules are built by
 * helpers at the end. The result is passed along and filled with sprites and with the lists of
 * hand-made and placeholder names. Errors gather in one list and do not end the build; an entry
 * that cannot be used is skipped, so the caller has to look at the list before using the result.
 */
#include "tools/worldgen/InteriorsBuilder.h"

#include "tools/worldgen/ArtColour.h"
#include "tools/worldgen/ArtGrid.h"
#include "tools/worldgen/BlockFile.h"
#include "tools/worldgen/InteriorPainter.h"
#include "tools/worldgen/PlaceholderPainter.h"

#include <QtCore/QJsonArray>

namespace {

BlockFile readBlocks(const ArtSource& source, const QString& file, QStringList& errors)
{
    const auto text = source.read(file, errors);
    // A file that cannot be read gives an empty BlockFile, so the code after it finds no sections
    // and carries on to report what is missing.
    return text ? BlockFile::parse(file, *text, errors) : BlockFile{};
}

// Builds the catalogue entry and the sprite of each piece in one step. The returned object is
// keyed by the bare name, while sprites and name lists use "piece/" plus the name.
QJsonObject pieces(const ArtSource& source, const ArtPalette& palette, InteriorsBuilder::Result& result,
                   QStringList& errors)
{
    QJsonObject catalogue;
    const BlockFile file = readBlocks(source, QStringLiteral("interiors/pieces.txt"), errors);
    for (const BlockFile::Section& s : file.sections) {
        const BlockFile::Entry* size = s.find(QStringLiteral("size"));
        const int w = size ? size->values.value(0).toInt() : 0;
        const int h = size ? size->values.value(1).toInt() : 0;
        // A missing size and a word that is no number both arrive here as 0. Such a piece is left
        // out of the catalogue and gets no sprite.
        if (w <= 0 || h <= 0) {
            errors.append(QStringLiteral("interiors/pieces.txt [%1]: size must be two positive numbers").arg(s.name));
            continue;
        }
        QJsonObject piece{{QStringLiteral("w"), w}, {QStringLiteral("h"), h},
                          {QStringLiteral("room"), s.text(QStringLiteral("room"))}};
        const QString flags = s.text(QStringLiteral("flags"));
        // This is a substring test on the whole flags text, so a flag name that contained another
        // one would set both.
        if (flags.contains(QLatin1String("wall"))) {
            piece.insert(QStringLiteral("wall"), true);
        }
        if (flags.contains(QLatin1String("flat"))) {
            piece.insert(QStringLiteral("flat"), true);
        }
        if (const BlockFile::Entry* fx = s.find(QStringLiteral("fx"))) {
            QJsonObject effect{{QStringLiteral("kind"), fx->values.value(0)}};
            static const char* const keys[] = {"x", "y", "w", "h"};
            for (int i = 1; i < std::min<int>(5, int(fx->values.size())); ++i) {
                effect.insert(QLatin1String(keys[i - 1]), fx->values.at(i).toInt());
            }
            // The default of 10 lets an effect without a w pass; only a width that is given and
            // below 3 is reported. An unreadable width was stored as 0 and is reported as well.
            if (effect.value(QStringLiteral("kind")) == QLatin1String("water") && effect.value(QStringLiteral("w")).toInt(10) < 3) {
                errors.append(QStringLiteral("interiors/pieces.txt [%1]: an aquarium needs a width of 3 or more").arg(s.name));
            }
            piece.insert(QStringLiteral("fx"), effect);
        }
        catalogue.insert(s.name, piece);

        const QString file = QStringLiteral("pieces/") + s.name + QStringLiteral(".grid");
        ArtGrid grid;
        // A drawn grid takes precedence over the placeholder. If its size differs from the
        // catalogue's, the error is added but the grid is still rendered as drawn, and the
        // catalogue keeps its own w and h.
        if (source.has(file)) {
            const auto text = source.read(file, errors);
            grid = ArtGrid::parse(file, text.value_or(QString()), errors);
            result.handMade.append(QStringLiteral("piece/") + s.name);
            if (grid.width() != w || grid.height() != h) {
                errors.append(QStringLiteral("%1: %2 × %3, the catalogue says %4 × %5")
                                  .arg(file).arg(grid.width()).arg(grid.height()).arg(w).arg(h));
            }
        } else {
            grid = PlaceholderPainter::piece(s.name, w, h);
            result.placeholders.append(QStringLiteral("piece/") + s.name);
        }
        result.sprites.insert(QStringLiteral("piece/") + s.name, grid.render(palette, errors));
    }
    return catalogue;
}

// Collects the sections named "mode …" into one object and adds the residents' common settings.
// Without a [residents] section it returns an empty object at once, and the modes are not looked
// at.
QJsonObject residents(const BlockFile& rules, QStringList& errors)
{
    const BlockFile::Section* s = rules.section(QStringLiteral("residents"));
    if (!s) {
        errors.append(QStringLiteral("interiors/rules.txt: no [residents]"));
        return {};
    }
    QJsonObject modes;
    for (const BlockFile::Section& section : rules.sections) {
        if (!section.name.startsWith(QLatin1String("mode "))) {
            continue;
        }
        const auto list = [&](const QString& key) {
            const BlockFile::Entry* e = section.find(key);
            return QJsonArray::fromStringList(e ? e->values : QStringList());
        };
        // Five characters is the length of "mode ", so [mode none] is stored as "none", the key
        // that the check below looks for. A mode without rooms or pieces gets empty lists, and one
        // without a pose stands.
        modes.insert(section.name.mid(5), QJsonObject{{QStringLiteral("rooms"), list(QStringLiteral("rooms"))},
                                                     {QStringLiteral("pieces"), list(QStringLiteral("pieces"))},
                                                     {QStringLiteral("pose"), section.text(QStringLiteral("pose"), QStringLiteral("stand"))}});
    }
    if (!modes.contains(QStringLiteral("none"))) {
        errors.append(QStringLiteral("interiors/rules.txt: residents need a [mode none]"));
    }
    const auto pants = ArtColour::parse(s->text(QStringLiteral("pants")));
    if (!pants) {
        errors.append(QStringLiteral("interiors/rules.txt [residents]: pants must be #rrggbb"));
    }
    const BlockFile::Entry* away = s->find(QStringLiteral("away"));
    return QJsonObject{{QStringLiteral("away"), QJsonArray::fromStringList(away ? away->values : QStringList())},
                       {QStringLiteral("modes"), modes},
                       {QStringLiteral("pants"), ArtColour::text(pants.value_or(0))}};
}

// Returns nothing both for a null section and for a colour that does not parse, but only the
// second adds an error. build() replaces the missing value with 0 so that the house can still be
// painted and its other mistakes found.
std::optional<QRgb> styleColour(const BlockFile::Section* s, const QString& key, QStringList& errors)
{
    if (!s) {
        return std::nullopt;
    }
    const QString text = s->text(key);
    const auto rgb = ArtColour::parse(text);
    if (!rgb) {
        errors.append(QStringLiteral("interiors/houses.txt [%1]: %2 must be #rrggbb").arg(s->name, key));
    }
    return rgb;
}

}  // namespace

InteriorsBuilder::Result InteriorsBuilder::build(const ArtSource& source, const ArtPalette& palette,
                                                 const QStringList& houses, QStringList& errors)
{
    Result result;
    const BlockFile rules = readBlocks(source, QStringLiteral("interiors/rules.txt"), errors);
    const BlockFile layouts = readBlocks(source, QStringLiteral("interiors/layouts.txt"), errors);
    const BlockFile styles = readBlocks(source, QStringLiteral("interiors/houses.txt"), errors);
    const BlockFile::Section* sizeBlock = rules.section(QStringLiteral("size"));
    const QSize size(sizeBlock ? sizeBlock->text(QStringLiteral("w")).toInt() : 0,
                     sizeBlock ? sizeBlock->text(QStringLiteral("h")).toInt() : 0);
    // The build goes on with the bad size: the image is then empty, the painter's clipping draws
    // nothing into it, and the layouts are still checked.
    if (size.width() <= 0 || size.height() <= 0) {
        errors.append(QStringLiteral("interiors/rules.txt: [size] needs a positive w and h"));
    }

    // Only the houses with a block have an inside of their own; the others
    // show the cottage's, as the world does for a house without a layout.
    QJsonObject layoutsJson;
    for (const BlockFile::Section& style : styles.sections) {
        const QString& house = style.name;
        // The check runs one way only: a block for an unknown house is an error, whereas a known
        // house without a block is not.
        if (!houses.contains(house)) {
            errors.append(QStringLiteral("interiors/houses.txt: %1 is not a house of the program").arg(house));
            continue;
        }
        const QString template_ = style.text(QStringLiteral("layout"), QStringLiteral("four"));
        const BlockFile::Section* layout = layouts.section(template_);
        if (!layout) {
            errors.append(QStringLiteral("interiors: no layout %1 for %2").arg(template_, house));
            continue;
        }
        const InteriorPainter::Style colours{styleColour(&style, QStringLiteral("walls"), errors).value_or(0),
                                             styleColour(&style, QStringLiteral("roof"), errors).value_or(0),
                                             styleColour(&style, QStringLiteral("paper"), errors).value_or(0),
                                             styleColour(&style, QStringLiteral("floor"), errors).value_or(0)};
        // The house's own room ids replace the template's in order. Without a "rooms" entry the
        // list is empty, which also skips the painter's count check.
        const BlockFile::Entry* rooms = style.find(QStringLiteral("rooms"));
        InteriorPainter::Result painted =
            InteriorPainter::paint(*layout, colours, size, rooms ? rooms->values : QStringList(), errors);
        layoutsJson.insert(house, painted.layout);
        result.sprites.insert(QStringLiteral("interior/") + house, painted.image);
        result.handMade.append(QStringLiteral("interior/") + house);
    }
    // Looking at the finished object instead of the file also catches a cottage whose block was
    // skipped above, for example because its layout does not exist.
    if (!layoutsJson.contains(QStringLiteral("cottage"))) {
        errors.append(QStringLiteral("interiors/houses.txt: the cottage, every house's fallback, has no inside"));
    }

    QJsonObject objects;
    if (const BlockFile::Section* s = rules.section(QStringLiteral("objects"))) {
        for (const BlockFile::Entry& e : s->entries) {
            objects.insert(e.key, QJsonArray::fromStringList(e.values));
        }
    }
    QJsonArray lights;
    if (const BlockFile::Section* s = rules.section(QStringLiteral("xmasLights"))) {
        for (const BlockFile::Entry& e : s->all(QStringLiteral("light"))) {
            // Each light becomes a pair of numbers: "light 12 5" gives [12, 5]. A missing or
            // unreadable word becomes 0 without an error.
            lights.append(QJsonArray{e.values.value(0).toInt(), e.values.value(1).toInt()});
        }
    }
    // pieces() does more than return its object: it also adds the furniture sprites and names to
    // `result`, so they are complete only after this statement. It leaves result.interiors alone,
    // which is being assigned here.
    result.interiors = QJsonObject{{QStringLiteral("size"), QJsonObject{{QStringLiteral("w"), size.width()}, {QStringLiteral("h"), size.height()}}},
                                   {QStringLiteral("houses"), layoutsJson},
                                   {QStringLiteral("pieces"), pieces(source, palette, result, errors)},
                                   {QStringLiteral("objects"), objects},
                                   {QStringLiteral("xmasLights"), lights},
                                   {QStringLiteral("residents"), residents(rules, errors)}};
    return result;
}
