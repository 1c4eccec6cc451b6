// zazor_worldgen <art folder> <output folder>: draws the world's art into
// atlas.png, atlas.json and character.json (and report.txt, the list of
// placeholders). Any fault in the art stops the build with its messages.
// With --preview <file.png> it also writes a contact sheet to review by eye.
#include "tools/worldgen/ArtPreview.h"
#include "tools/worldgen/WorldGen.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString preview;
    QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--preview")); at > 0 && at + 1 < args.size()) {
        preview = args.at(at + 1);
        args.remove(at, 2);
    }
    // --focus houses:zones (comma lists) limits the preview to those names.
    WorldCatalogue shown = WorldCatalogue::program();
    int scale = 2;
    if (const qsizetype at = args.indexOf(QStringLiteral("--focus")); at > 0 && at + 1 < args.size()) {
        const QStringList parts = args.at(at + 1).split(u':');
        shown.houses = parts.value(0).split(u',', Qt::SkipEmptyParts);
        shown.zones = parts.value(1).split(u',', Qt::SkipEmptyParts);
        scale = 4;
        args.remove(at, 2);
    }
    if (args.size() != 3) {
        err << "usage: zazor_worldgen <art folder> <output folder> [--preview <file.png>]\n";
        return 2;
    }
    const WorldGen gen = WorldGen::run(args.at(1), WorldCatalogue::program());
    for (const QString& e : gen.errors) {
        err << "worldgen: " << e << '\n';
    }
    if (!gen.errors.isEmpty()) {
        return 1;
    }
    QStringList failures;
    if (!gen.write(args.at(2), failures)) {
        for (const QString& f : failures) {
            err << "worldgen: " << f << '\n';
        }
        return 1;
    }
    if (!preview.isEmpty()) {
        const QImage sheet = QImage::fromData(gen.atlasPng, "PNG");
        ArtPreview::render(QJsonDocument::fromJson(gen.atlasJson).object(), sheet,
                           QJsonDocument::fromJson(gen.characterJson).object(), shown, scale)
            .save(preview);
    }
    return 0;
}
