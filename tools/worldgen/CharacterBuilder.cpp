/*
 * Turns the character grids and the settings in sheet.txt into one JSON object; the letters stay
 * as text and no picture is drawn here. The Sheet helper reads each grid, checks its letters
 * against the layer and notes it in the shared result, and then writes it either as plain rows or
 * as numbered rows. build() loops over the catalogue's names, collects these pieces with colours
 * and timings, and reports problems without stopping.
 */
#include "tools/worldgen/CharacterBuilder.h"

#include "tools/worldgen/ArtColour.h"
#include "tools/worldgen/ArtGrid.h"
#include "tools/worldgen/BlockFile.h"

#include <QtCore/QJsonArray>

namespace {

// Reads grids on behalf of build() and writes into its result. It holds references, so the source,
// the errors and the result must live longer than this object.
class Sheet {
public:
    Sheet(const ArtSource& source, QStringList& errors, CharacterBuilder::Result& result)
        : m_source(source), m_errors(errors), m_result(result)
    {
    }

    // A grid of the layer, its letters checked; none when the file is missing.
    std::optional<ArtGrid> grid(const QString& file, const QString& layer, bool required = true)
    {
        const QString path = QStringLiteral("character/") + file + QStringLiteral(".grid");
        // A missing required file is an error. For an optional one the caller gets no grid and
        // decides for itself what that means.
        if (!m_source.has(path)) {
            if (required) {
                m_errors.append(path + QStringLiteral(": missing"));
            }
            return std::nullopt;
        }
        const auto text = m_source.read(path, m_errors);
        // A file that exists but can't be read is parsed as empty text, so the caller still gets a
        // grid, and the name is still listed as hand-made.
        ArtGrid g = ArtGrid::parse(path, text.value_or(QString()), m_errors);
        const QString allowed = CharacterBuilder::letters(layer);
        QString wrong;
        for (const QString& row : g.rows) {
            for (const QChar c : row) {
                // The dot stands for an empty pixel and is allowed in each layer. A wrong letter
                // is noted once however often it occurs, so a grid gives at most one message about
                // letters. The grid is returned with its wrong letters in place.
                if (c != u'.' && !allowed.contains(c) && !wrong.contains(c)) {
                    wrong.append(c);
                }
            }
        }
        if (!wrong.isEmpty()) {
            m_errors.append(QStringLiteral("%1: letters the %2 layer does not draw: %3").arg(path, layer, wrong));
        }
        m_result.handMade.append(QStringLiteral("character/") + file);
        return g;
    }

    QJsonArray gridJson(const std::optional<ArtGrid>& g) const
    {
        // The whole grid with its empty rows, so the row index is the position. No grid gives an
        // empty array, which keeps the key in the sheet.
        return g ? QJsonArray::fromStringList(g->rows) : QJsonArray();
    }

    // A row list: each row with its own layer row, from "@top" down; rows
    // that draw nothing are left out.
    QJsonArray rowsJson(const std::optional<ArtGrid>& g) const
    {
        QJsonArray rows;
        if (!g) {
            return rows;
        }
        // With "top" 5 and the rows "....", ".TT." the result is [[6, ".TT."]]. The first row is
        // dropped, and the second keeps its true place because its number is stored with it.
        const int top = g->number(QStringLiteral("top"), 0);
        for (int i = 0; i < g->height(); ++i) {
            const QString& row = g->rows.at(i);
            if (row.count(u'.') == row.size()) {
                continue;
            }
            rows.append(QJsonArray{top + i, row});
        }
        return rows;
    }

private:
    const ArtSource& m_source;
    QStringList& m_errors;
    CharacterBuilder::Result& m_result;
};

// Unlike an optional setting, a missing section, key or value is an error here, and the result is
// then 0. The index counts from 0, while the message counts from 1.
int number(const BlockFile::Section* s, const QString& key, int index, QStringList& errors)
{
    const BlockFile::Entry* e = s ? s->find(key) : nullptr;
    bool ok = false;
    const int v = e ? e->values.value(index).toInt(&ok) : 0;
    if (!ok) {
        errors.append(QStringLiteral("character/sheet.txt: \"%1\" needs a number at %2").arg(key).arg(index + 1));
    }
    return v;
}

// Writes the colour back through ArtColour, so the sheet holds one form of it. A bad colour is
// reported and becomes the text of value 0.
QString colourText(const QString& text, const QString& where, QStringList& errors)
{
    const auto rgb = ArtColour::parse(text);
    if (!rgb) {
        errors.append(where + QStringLiteral(": \"%1\" is not #rrggbb").arg(text));
    }
    return ArtColour::text(rgb.value_or(0));
}

// Each entry of the section becomes a name with one colour. A missing section gives an empty map
// without an error, and a name given twice keeps its last colour.
QJsonObject colourMap(const BlockFile::Section* s, QStringList& errors)
{
    QJsonObject map;
    for (const BlockFile::Entry& e : s ? s->entries : QList<BlockFile::Entry>{}) {
        map.insert(e.key, colourText(e.values.value(0), QStringLiteral("character/sheet.txt:%1").arg(e.line), errors));
    }
    return map;
}

// Takes the five numbers of one line in the fixed order x, y, period, on, step. Each missing
// number adds its own error, so a missing line is reported five times.
QJsonObject motion(const BlockFile::Section* s, const QString& key, QStringList& errors)
{
    return QJsonObject{{QStringLiteral("x"), number(s, key, 0, errors)},
                       {QStringLiteral("y"), number(s, key, 1, errors)},
                       {QStringLiteral("period"), number(s, key, 2, errors)},
                       {QStringLiteral("on"), number(s, key, 3, errors)},
                       {QStringLiteral("step"), number(s, key, 4, errors)}};
}

}  // namespace

// An unknown layer gives an empty text, and grid() then reports every letter except the dot. A new
// layer therefore needs a row in this table before its grids can pass.
QString CharacterBuilder::letters(const QString& layer)
{
    static const QHash<QString, QString> table{
        {QStringLiteral("bean"), QStringLiteral("BEmK")},     {QStringLiteral("ears"), QStringLiteral("O")},
        {QStringLiteral("animal"), QStringLiteral("OWEk")},   {QStringLiteral("face"), QStringLiteral("SEmc")},
        {QStringLiteral("hair"), QStringLiteral("HS")},       {QStringLiteral("outfit"), QStringLiteral("TDAS")},
        {QStringLiteral("legs"), QStringLiteral("P")},        {QStringLiteral("dressLegs"), QStringLiteral("S")},
        {QStringLiteral("kidLegs"), QStringLiteral("PTDAS")}, {QStringLiteral("shoes"), QStringLiteral("B")},
        {QStringLiteral("accessory"), QStringLiteral("KWCDR")},
        {QStringLiteral("pet"), QStringLiteral("OtuDWENnIYHKCB")}};
    return table.value(layer);
}

CharacterBuilder::Result CharacterBuilder::build(const ArtSource& source, const WorldCatalogue& catalogue,
                                                 QStringList& errors)
{
    // Created before the Sheet, which fills its list of hand-made names by reference.
    Result result;
    Sheet sheet(source, errors, result);
    const auto text = source.read(QStringLiteral("character/sheet.txt"), errors);
    // If sheet.txt can't be read, an empty text is parsed. The section pointers below are then
    // null, which the helpers accept, and the required numbers are reported one by one.
    const BlockFile file = BlockFile::parse(QStringLiteral("character/sheet.txt"), text.value_or(QString()), errors);
    const BlockFile::Section* canvas = file.section(QStringLiteral("canvas"));
    const BlockFile::Section* timing = file.section(QStringLiteral("timing"));
    const BlockFile::Section* kid = file.section(QStringLiteral("kid"));
    const BlockFile::Section* pets = file.section(QStringLiteral("pets"));

    QJsonArray ground;
    for (const BlockFile::Entry& e : file.section(QStringLiteral("ground")) ? file.section(QStringLiteral("ground"))->all(QStringLiteral("strip"))
                                                                             : QList<BlockFile::Entry>{}) {
        // A strip line holds x, y, width and colour. Values that are not numbers become 0 and a
        // negative width is raised to 0, while a bad colour is reported with its line.
        ground.append(QJsonObject{{QStringLiteral("x"), e.values.value(0).toInt()},
                                  {QStringLiteral("y"), e.values.value(1).toInt()},
                                  {QStringLiteral("w"), std::max(0, e.values.value(2).toInt())},
                                  {QStringLiteral("c"), colourText(e.values.value(3), QStringLiteral("character/sheet.txt:%1").arg(e.line), errors)}});
    }

    // "none" and the animal style's own accessories may be absent: the
    // composition then draws nothing or the human one.
    const auto mapOf = [&](const QString& folder, const QStringList& names, const QString& layer, bool rows) {
        // Names without a grid get no key at all, so "missing" and "empty" can be told apart in
        // the sheet. The last argument chooses between numbered rows, for layers that start at
        // their own height, and plain rows.
        QJsonObject map;
        for (const QString& name : names) {
            const bool required = name != QLatin1String("none") && folder != QLatin1String("animalAccessories");
            const auto g = sheet.grid(folder + u'/' + name, layer, required);
            if (g) {
                map.insert(name, rows ? sheet.rowsJson(g) : sheet.gridJson(g));
            }
        }
        return map;
    };

    const auto bean = sheet.grid(QStringLiteral("bean"), QStringLiteral("bean"));
    QJsonArray shine;
    // The "shine" setting is a list of points such as "3,4 5,4", which gives two points. A missing
    // part of a pair becomes 0.
    for (const QString& p : bean ? bean->settings.value(QStringLiteral("shine")).split(u' ', Qt::SkipEmptyParts) : QStringList()) {
        const QStringList xy = p.split(u',');
        shine.append(QJsonObject{{QStringLiteral("x"), xy.value(0).toInt()}, {QStringLiteral("y"), xy.value(1).toInt()}});
    }
    const auto animal = sheet.grid(QStringLiteral("animal"), QStringLiteral("animal"));

    QJsonObject grids;
    QJsonObject first;
    for (const auto& [kind, builds] : catalogue.pets) {
        QJsonObject byBuild;
        for (const QString& build : builds) {
            // Pet grids are optional: a missing one is listed as a placeholder instead of an
            // error, and its build gets no key under the kind.
            const auto g = sheet.grid(QStringLiteral("pets/") + kind + u'/' + build, QStringLiteral("pet"), false);
            if (g) {
                byBuild.insert(build, sheet.gridJson(g));
            } else {
                result.placeholders.append(QStringLiteral("character/pets/") + kind + u'/' + build);
            }
        }
        grids.insert(kind, byBuild);
        // The first build in the catalogue's order is noted for each kind, whether or not its grid
        // exists. A kind without builds gets an empty object and no first entry.
        if (!builds.isEmpty()) {
            first.insert(kind, builds.first());
        }
    }

    // The timings are read ahead of the sheet so that the divisors can be checked together below.
    const int bob = number(timing, QStringLiteral("bob"), 0, errors);
    const int wag = number(pets, QStringLiteral("wag"), 0, errors);
    const QJsonObject wave = motion(timing, QStringLiteral("wave"), errors);
    const QJsonObject spark = motion(timing, QStringLiteral("spark"), errors);
    const QJsonObject blink{{QStringLiteral("period"), number(timing, QStringLiteral("blink"), 0, errors)},
                            {QStringLiteral("on"), number(timing, QStringLiteral("blink"), 1, errors)}};
    // The composition divides by these.
    for (const int divisor : {bob, wag, blink.value(QStringLiteral("period")).toInt(), wave.value(QStringLiteral("period")).toInt(),
                              wave.value(QStringLiteral("step")).toInt(), spark.value(QStringLiteral("period")).toInt(),
                              spark.value(QStringLiteral("step")).toInt()}) {
        // number() gives 0 for a missing value, so that also ends up here and adds this message to
        // its own. One message is enough for all seven values, hence the break.
        if (divisor <= 0) {
            errors.append(QStringLiteral("character/sheet.txt: periods and steps must be positive"));
            break;
        }
    }

    // The sheet is filled even when errors were added above. Grids that are read inside this list
    // also add to the hand-made names, so those are complete only after it.
    result.sheet = QJsonObject{
        {QStringLiteral("w"), number(canvas, QStringLiteral("w"), 0, errors)},
        {QStringLiteral("h"), number(canvas, QStringLiteral("h"), 0, errors)},
        {QStringLiteral("ox"), number(canvas, QStringLiteral("ox"), 0, errors)},
        {QStringLiteral("oy"), number(canvas, QStringLiteral("oy"), 0, errors)},
        {QStringLiteral("colors"), colourMap(file.section(QStringLiteral("colors")), errors)},
        {QStringLiteral("ground"), ground},
        {QStringLiteral("face"), sheet.gridJson(sheet.grid(QStringLiteral("face"), QStringLiteral("face")))},
        {QStringLiteral("hair"), mapOf(QStringLiteral("hair"), catalogue.hair, QStringLiteral("hair"), false)},
        {QStringLiteral("outfits"), mapOf(QStringLiteral("outfits"), catalogue.outfits, QStringLiteral("outfit"), true)},
        {QStringLiteral("legs"), sheet.rowsJson(sheet.grid(QStringLiteral("legs"), QStringLiteral("legs")))},
        {QStringLiteral("dressLegs"), sheet.rowsJson(sheet.grid(QStringLiteral("dressLegs"), QStringLiteral("dressLegs")))},
        {QStringLiteral("shoes"), sheet.rowsJson(sheet.grid(QStringLiteral("shoes"), QStringLiteral("shoes")))},
        {QStringLiteral("bean"), QJsonObject{{QStringLiteral("top"), bean ? bean->number(QStringLiteral("top"), 0) : 0},
                                             {QStringLiteral("rows"), sheet.gridJson(bean)},
                                             {QStringLiteral("shine"), shine}}},
        {QStringLiteral("animal"), QJsonObject{{QStringLiteral("top"), animal ? animal->number(QStringLiteral("top"), 0) : 0},
                                               {QStringLiteral("rows"), sheet.gridJson(animal)}}},
        {QStringLiteral("ears"), mapOf(QStringLiteral("ears"), catalogue.animals, QStringLiteral("ears"), false)},
        {QStringLiteral("accessories"), mapOf(QStringLiteral("accessories"), catalogue.accessories, QStringLiteral("accessory"), true)},
        {QStringLiteral("animalAccessories"),
         mapOf(QStringLiteral("animalAccessories"), catalogue.accessories, QStringLiteral("accessory"), true)},
        {QStringLiteral("kid"),
         QJsonObject{{QStringLiteral("shift"), number(kid, QStringLiteral("shift"), 0, errors)},
                     {QStringLiteral("outfitTo"), number(kid, QStringLiteral("outfitTo"), 0, errors)},
                     {QStringLiteral("beanTrim"), number(kid, QStringLiteral("beanTrim"), 0, errors)},
                     {QStringLiteral("legs"), sheet.rowsJson(sheet.grid(QStringLiteral("kid/legs"), QStringLiteral("kidLegs")))},
                     {QStringLiteral("hem"), sheet.rowsJson(sheet.grid(QStringLiteral("kid/hem"), QStringLiteral("kidLegs")))}}},
        {QStringLiteral("pets"), QJsonObject{{QStringLiteral("colors"), colourMap(file.section(QStringLiteral("petColors")), errors)},
                                             {QStringLiteral("wag"), wag},
                                             {QStringLiteral("first"), first},
                                             {QStringLiteral("grids"), grids}}},
        {QStringLiteral("wave"), wave},
        {QStringLiteral("bob"), bob},
        {QStringLiteral("blink"), blink},
        {QStringLiteral("spark"), spark}};
    // Grids were read in the order the sheet needs them, so the names are sorted for a steady
    // report. The placeholders keep the order of the catalogue's pets.
    std::sort(result.handMade.begin(), result.handMade.end());
    return result;
}
