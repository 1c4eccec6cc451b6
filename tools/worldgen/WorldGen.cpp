/*
 * Runs the generator in memory and writes the result in a separate step. The run reads the art,
 * builds atlas and character data, lints both and encodes them, while messages from all of these
 * steps gather in one error list. Writing does not look at that list, so a caller has to check it
 * between run and write, as the command line tool does.
 */
#include "tools/worldgen/WorldGen.h"

#include "tools/worldgen/ArtColour.h"
#include "tools/worldgen/ArtSource.h"
#include "tools/worldgen/AtlasBuilder.h"
#include "tools/worldgen/CharacterBuilder.h"
#include "tools/worldgen/PngWriter.h"
#include "platform/files/WholeFile.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

namespace {

QString reportText(const QStringList& handMade, const QStringList& placeholders)
{
    // The counts are list lengths, so a name listed twice is counted twice.
    QString text = QStringLiteral("World art coverage\n\nHand-made: %1\nPlaceholders: %2\n").arg(handMade.size()).arg(placeholders.size());
    text += QStringLiteral("\nDrawn as placeholders (no grid or block of their own yet):\n");
    for (const QString& name : placeholders) {
        text += QStringLiteral("  ") + name + u'\n';
    }
    text += QStringLiteral("\nHand-made:\n");
    for (const QString& name : handMade) {
        text += QStringLiteral("  ") + name + u'\n';
    }
    return text;
}

}  // namespace

// Returns at the first bad pixel, so a sheet with many of them gives one message and not
// thousands.
QStringList WorldGen::lintSheet(const QImage& sheet)
{
    QStringList errors;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const int a = qAlpha(sheet.pixel(x, y));
            if (a != 0 && a != 255) {
                errors.append(QStringLiteral("atlas.png: alpha %1 at %2,%3 (only 0 or 255)").arg(a).arg(x).arg(y));
                return errors;
            }
        }
    }
    return errors;
}

// Walks the JSON recursively and extends the path on the way down, so a message can name a place
// such as atlas.json.list[0].c.
QStringList WorldGen::lintColours(const QJsonValue& value, const QString& where)
{
    QStringList errors;
    if (value.isString()) {
        const QString text = value.toString();
        // Only texts that begin with # are taken as colours; other strings pass. The comparison
        // with the lower case form is needed because the parser alone would let "#AABBCC" through.
        if (text.startsWith(u'#') && (!ArtColour::parse(text) || text != text.toLower())) {
            errors.append(QStringLiteral("%1: colour text \"%2\" is not #rrggbb").arg(where, text));
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            errors += lintColours(array.at(i), where + QStringLiteral("[%1]").arg(i));
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().startsWith(u'#') && !ArtColour::parse(it.key())) {
                errors.append(QStringLiteral("%1: colour key \"%2\" is not #rrggbb").arg(where, it.key()));
            }
            // The value is checked even when its key was refused, so one entry can give two
            // messages.
            errors += lintColours(it.value(), where + u'.' + it.key());
        }
    }
    return errors;
}

WorldGen WorldGen::run(const QString& artFolder, const WorldCatalogue& catalogue)
{
    WorldGen gen;
    const ArtSource source(artFolder);
    // Both builders append to the same list and the run goes on after errors, so one run reports
    // the faults of the atlas and of the character together.
    const AtlasBuilder::Result atlas = AtlasBuilder::build(source, catalogue, gen.errors);
    const CharacterBuilder::Result character = CharacterBuilder::build(source, catalogue, gen.errors);
    gen.errors += lintSheet(atlas.sheet);
    gen.errors += lintColours(atlas.manifest, QStringLiteral("atlas.json"));
    gen.errors += lintColours(character.sheet, QStringLiteral("character.json"));
    // Encoding happens whether or not the lint found something; filled byte arrays are no sign of
    // success.
    gen.atlasPng = PngWriter::encode(atlas.sheet);
    // Compact: the program parses these at every start.
    gen.atlasJson = QJsonDocument(atlas.manifest).toJson(QJsonDocument::Compact);
    gen.characterJson = QJsonDocument(character.sheet).toJson(QJsonDocument::Compact);
    gen.report = reportText(atlas.handMade + character.handMade, atlas.placeholders + character.placeholders);
    return gen;
}

bool WorldGen::write(const QString& folder, QStringList& failures) const
{
    // Makes missing parent folders as well.
    QDir().mkpath(folder);
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("atlas.png"), atlasPng},
                                                  {QStringLiteral("atlas.json"), atlasJson},
                                                  {QStringLiteral("character.json"), characterJson},
                                                  {QStringLiteral("report.txt"), report.toUtf8()}};
    for (const auto& [name, bytes] : files) {
        WholeFile file(folder + u'/' + name, WholeFile::Access::asReplaced);
        // The tests stop at the first step that fails, so a file is committed only after a
        // complete write. A failure is noted and the loop goes on to the remaining files, so some
        // may be replaced while others are not.
        if (!file.open() || !file.write(bytes) || !file.commit())
            failures.append(QStringLiteral("%1/%2: %3").arg(folder, name, file.failure()->message()));
    }
    return failures.isEmpty();
}
