#include "tools/gallery/Gallery.h"

#include <QtCore/QCommandLineParser>
#include <QtWidgets/QApplication>

// Writes the gallery's pictures:
//   zazor_gallery --out <folder> [--only <screen prefix>]
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder of the pictures."), QStringLiteral("folder"),
                                 QStringLiteral("gallery"));
    const QCommandLineOption only(QStringLiteral("only"), QStringLiteral("Only screens whose name starts so."),
                                  QStringLiteral("prefix"));
    parser.addOption(out);
    parser.addOption(only);
    parser.process(app);
    const int written = Gallery::render(parser.value(out), parser.value(only));
    if (written <= 0) {
        qWarning("gallery: no picture written");
        return 1;
    }
    return 0;
}
