// zazor_worldgen <art folder> <output folder>: draws the world's art into
// atlas.png, atlas.json and character.json (and report.txt, the list of
// placeholders). Any fault in the art stops the build with its messages.
#include "tools/worldgen/WorldGen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: zazor_worldgen <art folder> <output folder>\n";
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
    return 0;
}
