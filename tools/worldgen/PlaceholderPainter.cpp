/*
 * Builds small letter grids as rows of text, top row first, and wraps them with colours worked out
 * from their name. The five painters only choose letters; withColours gives a to e their colours,
 * while the capitals R, C and W get none here because they are markers for the reader of the grid.
 * No state is kept, so the same name and size give the same grid.
 */
#include "tools/worldgen/PlaceholderPainter.h"

#include "tools/worldgen/ArtColour.h"
#include "tools/worldgen/ArtHash.h"

#include <QtGui/QColor>

namespace {

// A muted colour from the name: hue from the hash, fixed saturation and value.
QRgb tone(const QString& name, int salt, int value)
{
    // The salt gives one name several hues: a and b both use salt 1 and so stay related, while c
    // uses salt 2.
    const int hue = ArtHash::below(ArtHash::mix(ArtHash::of(name), salt), 360);
    return QColor::fromHsv(hue, 90, value).rgb();
}

// The name arrives with its family prefix, so "house/x" and "zone/x" are hashed as different
// texts.
ArtGrid withColours(const QString& name, const QStringList& rows)
{
    ArtGrid grid;
    grid.name = name;
    grid.rows = rows;
    grid.settings.insert(QStringLiteral("placeholder"), QStringLiteral("yes"));
    grid.letters.insert(u'a', tone(name, 1, 200));
    grid.letters.insert(u'b', ArtColour::mix(tone(name, 1, 200), 0xffffffu, 0.35));
    grid.letters.insert(u'c', ArtColour::mix(tone(name, 2, 150), 0x000000u, 0.1));
    grid.letters.insert(u'd', 0x3a2e28u);
    grid.letters.insert(u'e', 0x7a5a3cu);
    return grid;
}

// A face of w × h in letter a, hatched with b on every fourth diagonal.
QString hatched(int x, int y, int w)
{
    QString row;
    for (int i = 0; i < w; ++i) {
        // With x = 1, the b falls at i = 3 when y = 0 and at i = 2 when y = 1, so the stripes step
        // one column left per row.
        row.append((x + i + y) % 4 == 0 ? u'b' : u'a');
    }
    return row;
}

}  // namespace

namespace PlaceholderPainter {

ArtGrid house(const QString& name)
{
    const int w = 36;
    const int wall = 20;
    const int roof = 10;
    QStringList rows;
    // Roof: the top row of each column carries the roof line marker R.
    for (int y = 0; y < roof; ++y) {
        // The slope is one column per row: at y = 0 the inset is 9 and columns 9 to 26 are filled,
        // at y = 9 it is 0 and all 36 are.
        const int inset = roof - 1 - y;
        QString row(w, u'.');
        for (int x = inset; x < w - inset; ++x) {
            row[x] = (y == 0 || x == inset || x == w - 1 - inset) ? u'R' : u'c';
        }
        // Drawn after the roof fill because it overwrites those letters. Only the top left cell
        // becomes C, so the grid has a single such marker.
        if (y >= 2 && y <= 5) {
            row[27] = y == 2 ? u'C' : u'd';
            row[28] = u'd';
        }
        rows.append(row);
    }
    for (int y = 0; y < wall; ++y) {
        // One border letter at each side and w - 2 between them keep the wall at the roof's 36
        // columns.
        QString row = u'd' + hatched(1, y, w - 2) + u'd';
        // Two solid blocks of 6 × 5; a window marker that is not a rectangle is reported as an
        // error when markers are read.
        if (y >= 4 && y < 9) {
            for (int x = 6; x < 12; ++x) row[x] = u'W';
            for (int x = 24; x < 30; ++x) row[x] = u'W';
        }
        if (y >= 9) {
            for (int x = 15; x < 21; ++x) row[x] = u'e';
        }
        // Replaces the whole row, the foot of the door included, so this must come last.
        if (y == wall - 1) {
            row = QString(w, u'd');
        }
        rows.append(row);
    }
    return withColours(QStringLiteral("house/") + name, rows);
}

ArtGrid zone(const QString& name)
{
    // A sign on a post beside a crate.
    QStringList rows;
    for (int y = 0; y < 18; ++y) {
        QString row(24, u'.');
        if (y < 7) {
            for (int x = 2; x < 16; ++x) row[x] = (y == 0 || y == 6 || x == 2 || x == 15) ? u'd' : u'b';
        } else {
            row[8] = u'e';
            row[9] = u'e';
        }
        if (y >= 10) {
            // A width of 1 asks for the single letter at x, y, so front() has a letter to return.
            for (int x = 13; x < 22; ++x) row[x] = (y == 10 || y == 17 || x == 13 || x == 21) ? u'd' : hatched(x, y, 1).front();
        }
        rows.append(row);
    }
    return withColours(QStringLiteral("zone/") + name, rows);
}

ArtGrid decor(const QString& name)
{
    QStringList rows;
    for (int y = 0; y < 10; ++y) {
        QString row(7, u'.');
        if (y < 4) {
            for (int x = 0; x < 7; ++x) row[x] = (y == 0 || y == 3 || x == 0 || x == 6) ? u'd' : u'a';
        } else {
            row[3] = u'e';
        }
        rows.append(row);
    }
    return withColours(QStringLiteral("decor/") + name, rows);
}

ArtGrid piece(const QString& kind, int w, int h)
{
    QStringList rows;
    for (int y = 0; y < h; ++y) {
        QString row;
        for (int x = 0; x < w; ++x) {
            // A piece one or two cells wide or high is all edge and has no hatching; a height of 0
            // gives no rows.
            const bool edge = y == 0 || x == 0 || x == w - 1 || y == h - 1;
            row.append(edge ? u'd' : hatched(x, y, 1).front());
        }
        rows.append(row);
    }
    return withColours(QStringLiteral("piece/") + kind, rows);
}

ArtGrid mascot(const QString& pose)
{
    // Ten rows of 13 letters. The drawing is the same for every pose; only the name and the
    // colours change.
    QStringList rows{QStringLiteral("...ddddddd..."), QStringLiteral("..daaaaaaad.."), QStringLiteral(".daaaaaaaaad."),
                     QStringLiteral(".dadaaaadaad."), QStringLiteral(".daaaaaaaaad."), QStringLiteral(".daaabbbaaad."),
                     QStringLiteral(".daaaaaaaaad."), QStringLiteral("..daaaaaaad.."), QStringLiteral("...ddddddd..."),
                     QStringLiteral("...dd...dd...")};
    return withColours(QStringLiteral("vovuvado/") + pose, rows);
}

}  // namespace PlaceholderPainter
