/*
 * Turns text grids into RGBA bytes: a row is split into cells, a cell is looked up in a palette,
 * and a hit goes through put(), which clips and writes the pixel. A later write replaces an
 * earlier one, so the order of calls is the order of layers. The canvas holds a reference to the
 * sheet, which must outlive it.
 */
#include "ZazorWorld/character/CharacterCanvas.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtCore/QTextBoundaryFinder>

// Zero bytes make the whole canvas start transparent; a negative side counts as 0 and gives an
// empty buffer.
CharacterCanvas::CharacterCanvas(const PixelCharacter& sheet)
    : sheet_(sheet), pixels_(qsizetype(std::max<qint64>(sheet.w, 0) * std::max<qint64>(sheet.h, 0) * 4), '\0')
{
}

QStringList CharacterCanvas::cells(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        result.append(text.mid(from, finder.position() - from));
        from = finder.position();
    }
    return result;
}

// Pixels outside the canvas are dropped, so a layer may hang over an edge. On a canvas 20 wide, x
// 3 and y 2 start at byte (2 * 20 + 3) * 4 = 172.
void CharacterCanvas::put(qint64 x, qint64 y, PixelRaster::Color color)
{
    if (x < 0 || y < 0 || x >= sheet_.w || y >= sheet_.h)
        return;
    auto* p = reinterpret_cast<uchar*>(pixels_.data()) + (y * sheet_.w + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = 255;
}

void CharacterCanvas::grid(const QStringList& rows, qint64 start, qint64 base, const Palette& palette)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList line = cells(rows.at(i));
        for (qsizetype j = 0; j < line.size(); ++j) {
            // A cell without a palette entry leaves the pixel as it was, so lower layers show
            // through.
            const auto found = palette.constFind(line.at(j));
            if (found != palette.constEnd())
                put(sheet_.ox + j, base + start + i, *found);
        }
    }
}

void CharacterCanvas::rows(const QList<PixelCharacter::Row>& rows, qint64 base, const Palette& palette)
{
    for (const PixelCharacter::Row& row : rows) {
        for (qsizetype j = 0; j < row.line.size(); ++j) {
            const auto found = palette.constFind(row.line.at(j));
            if (found != palette.constEnd())
                put(sheet_.ox + j, base + row.y, *found);
        }
    }
}

void CharacterCanvas::ground()
{
    for (const PixelCharacter::Ground& strip : sheet_.ground) {
        const PixelRaster::Color color(strip.c);
        for (qint64 j = 0; j < strip.w; ++j)
            put(strip.x + j, strip.y, color);
    }
}

QImage CharacterCanvas::image(const PixelCharacter& sheet, const QByteArray& frame, const std::optional<QRect>& portrait)
{
    const QImage whole = WorldAtlas::qImage(frame, sheet.w, sheet.h);
    if (whole.isNull() || !portrait)
        return whole;
    // Cut to the overlap first, since QImage::copy() would pad the part outside with transparent
    // pixels.
    const QRect cut = portrait->intersected(whole.rect());
    return cut.isEmpty() ? QImage() : whole.copy(cut);
}

PixelRaster::Color toward(PixelRaster::Color color, PixelRaster::Color target, double f)
{
    return PixelRaster::Color::mix(color, target, f);
}
