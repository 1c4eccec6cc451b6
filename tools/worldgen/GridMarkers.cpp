/*
 * Scans the grid twice: row by row for windows, chimney and crystals, then column by column for
 * the roof line. The first window letter met starts a flood fill, whose cells go into a set shared
 * by the whole scan, so the rest of that run is passed over later. A window that is not a
 * rectangle is reported but still returned, with its bounding box.
 */
#include "tools/worldgen/GridMarkers.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

bool isWindowLetter(QChar c)
{
    return c == u'W' || c == u'G' || c == u'O';
}

// The run of one window letter that holds (x, y), 4-connected.
QList<QPoint> run(const ArtGrid& grid, int x, int y, QSet<quint64>& seen)
{
    const QChar letter = grid.cell(x, y);
    QList<QPoint> todo{QPoint(x, y)};
    QList<QPoint> cells;
    // A cell is marked when it is queued, not when it is taken; otherwise two neighbours could
    // both queue it and read() would count it twice in its area check.
    seen.insert(quint64(y) << 32 | quint32(x));
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        cells.append(p);
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + d;
            const quint64 key = quint64(n.y()) << 32 | quint32(n.x());
            if (grid.cell(n.x(), n.y()) == letter && !seen.contains(key)) {
                seen.insert(key);
                todo.append(n);
            }
        }
    }
    return cells;
}

}  // namespace

GridMarkers GridMarkers::read(const ArtGrid& grid, QStringList& errors)
{
    GridMarkers markers;
    QSet<quint64> seen;
    int number = 0;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const QChar c = grid.cell(x, y);
            if (c == u'C' && !markers.chimney) {
                markers.chimney = QPoint(x, y);
            } else if (c == u'X') {
                markers.crystals.append(QPoint(x, y));
            }
            if (!isWindowLetter(c) || seen.contains(quint64(y) << 32 | quint32(x))) {
                continue;
            }
            const QList<QPoint> cells = run(grid, x, y, seen);
            QRect box;
            for (const QPoint& p : cells) {
                box |= QRect(p, QSize(1, 1));
            }
            // An L of three cells has a 2 × 2 box, so 4 against 3 gives the error.
            if (box.width() * box.height() != cells.size()) {
                errors.append(QStringLiteral("%1: window at %2,%3 is not a rectangle").arg(grid.name).arg(x).arg(y));
            }
            const bool ours = c == u'O';
            // The counter moves only for W and G, so an O between two windows leaves no gap in the
            // numbers.
            markers.windows.append(Window{ours ? QStringLiteral("ours") : QStringLiteral("w%1").arg(++number), box,
                                          c == u'G'});
        }
    }
    for (int x = 0; x < grid.width(); ++x) {
        for (int y = 0; y < grid.height(); ++y) {
            if (grid.cell(x, y) == u'R') {
                markers.roofLine.append(QPoint(x, y));
                break;
            }
        }
    }
    return markers;
}
