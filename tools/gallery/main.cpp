/*
 * Parses the command line into Gallery::Options, hands them with the output folder to
 * Gallery::render and turns the count it returns into the exit status. The temporary profile, the
 * application, the style and the animation switch are set up in that order before any option is
 * read. The status is 0 when at least one picture was written, 1 when none was, and 2 for a
 * malformed shard.
 */
#include "design-system/ZazorStyle.h"
#include "design-system/ui/Animations.h"
#include "testing/TemporaryProfile.h"
#include "tools/gallery/Gallery.h"

#include <QtCore/QCommandLineParser>
#include <QtWidgets/QApplication>

// Writes the gallery's pictures:
//   zazor_gallery --out <folder> [--only <screen prefix>] [--contrast] [--focus-rings] [--sheets] [--shard <i>/<n>]
int main(int argc, char** argv)
{
    // The fixtures' stores, settings and caches stay out of the user's profile.
    const TemporaryProfile profile;
    // Declared after the profile, so it is destroyed first and the profile outlives the whole
    // application.
    QApplication app(argc, argv);
    ZazorStyle::install();
    // Still pictures: words, fades and rises stand where they end.
    Animations::setEnabled(false);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder of the pictures."), QStringLiteral("folder"),
                                 QStringLiteral("gallery"));
    const QCommandLineOption only(QStringLiteral("only"), QStringLiteral("Only screens whose name starts so."),
                                  QStringLiteral("prefix"));
    const QCommandLineOption contrast(QStringLiteral("contrast"),
                                      QStringLiteral("Fail on a text too faint for what is behind it."));
    const QCommandLineOption focusRings(QStringLiteral("focus-rings"),
                                        QStringLiteral("Fail on a control reached with Tab that shows no focus ring."));
    const QCommandLineOption sheets(QStringLiteral("sheets"),
                                    QStringLiteral("Also write one contact sheet per screen into <folder>/sheets."));
    const QCommandLineOption shard(QStringLiteral("shard"),
                                   QStringLiteral("Only the i-th of n equal parts of the screens (0-based)."),
                                   QStringLiteral("i/n"));
    parser.addOptions({out, only, contrast, focusRings, sheets, shard});
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);
    Gallery::Options options;
    options.only = parser.value(only);
    options.contrast = parser.isSet(contrast);
    options.focusRings = parser.isSet(focusRings);
    options.sheets = parser.isSet(sheets);
    if (parser.isSet(shard)) {
        const QStringList parts = parser.value(shard).split(QLatin1Char('/'));
        bool indexRead = false;
        bool countRead = false;
        // "2/4" gives shard 2 of 4. A text without exactly two parts, such as "3" or "1/2/3",
        // leaves both flags false and is refused by the check below, as is "4/4", because the
        // index counts from 0.
        options.shard = parts.size() == 2 ? parts.at(0).toInt(&indexRead) : 0;
        options.shards = parts.size() == 2 ? parts.at(1).toInt(&countRead) : 0;
        if (!indexRead || !countRead || options.shards < 1 || options.shard < 0 || options.shard >= options.shards) {
            qWarning("gallery: --shard takes i/n with 0 <= i < n");
            return 2;
        }
    }
    // Without --out the value is the option's default, the folder "gallery".
    const int written = Gallery::render(parser.value(out), options);
    if (written <= 0) {
        qWarning("gallery: no picture written");
        return 1;
    }
    return 0;
}
