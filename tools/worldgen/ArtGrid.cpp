/*
 * Turns a sprite's text into rows, settings and private colours, then paints those rows into an
 * image with the shared palette's help. parse and render append problems to the caller's list and
 * still return a result, so the caller has to look at that list to know whether the result is
 * complete. Rows keep their own lengths, and what lies past a row's end counts as transparent.
 */
#include "tools/worldgen/ArtGrid.h"

#include "tools/worldgen/ArtColour.h"

#include <algorithm>

int ArtGrid::width() const
{
    int widest = 0;
    for (const QString& row : rows) {
        widest = std::max(widest, int(row.size()));
    }
    return widest;
}

QChar ArtGrid::cell(int x, int y) const
{
    // Callers may probe neighbours beyond the edges or past the end of a short row; they read as
    // transparent.
    if (y < 0 || y >= rows.size() || x < 0 || x >= rows.at(y).size()) {
        return u'.';
    }
    return rows.at(y).at(x);
}

int ArtGrid::number(const QString& key, int fallback) const
{
    bool ok = false;
    // An absent key yields an empty string, which fails to convert and so leads to the fallback as
    // well.
    const int value = settings.value(key).toInt(&ok);
    return ok ? value : fallback;
}

ArtGrid ArtGrid::parse(const QString& name, const QString& text, QStringList& errors)
{
    ArtGrid grid;
    grid.name = name;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Only the end is trimmed, which also removes a carriage return. Leading spaces are
        // transparent cells and must stay, or the row would shift left.
        while (!line.isEmpty() && line.back().isSpace()) {
            line.chop(1);
        }
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'@')) {
            const QStringList words = line.mid(1).simplified().split(u' ');
            if (words.at(0) == QLatin1String("letter")) {
                const auto rgb = words.size() == 3 ? ArtColour::parse(words.at(2)) : std::nullopt;
                if (words.size() != 3 || words.at(1).size() != 1 || !rgb) {
                    errors.append(QStringLiteral("%1:%2: expected @letter x #rrggbb").arg(name).arg(i + 1));
                    continue;
                }
                grid.letters.insert(words.at(1).front(), *rgb);
            } else {
                // "@key 4 6" stores "4 6" under "key"; a repeated key replaces the earlier value.
                grid.settings.insert(words.at(0), words.mid(1).join(u' '));
            }
            continue;
        }
        grid.rows.append(line);
    }
    if (grid.rows.isEmpty()) {
        errors.append(QStringLiteral("%1: no rows").arg(name));
    }
    return grid;
}

QImage ArtGrid::render(const ArtPalette& palette, QStringList& errors) const
{
    // At least one pixel each way, since a QImage of zero size is null and could not be filled.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32);
    image.fill(0);
    QString unknown;
    for (int y = 0; y < height(); ++y) {
        const QString& row = rows.at(y);
        for (int x = 0; x < row.size(); ++x) {
            const QChar letter = row.at(x);
            if (ArtPalette::transparent(letter)) {
                continue;
            }
            // The sprite's own letters win over the palette's.
            std::optional<QRgb> rgb = letters.contains(letter) ? std::optional<QRgb>(letters.value(letter))
                                                               : palette.colour(letter);
            if (!rgb) {
                // Collected once per letter, so a sprite gives one error however many cells use
                // it.
                if (!unknown.contains(letter)) {
                    unknown.append(letter);
                }
                continue;
            }
            image.setPixel(x, y, *rgb | 0xff000000u);
        }
    }
    if (!unknown.isEmpty()) {
        errors.append(QStringLiteral("%1: letters not in the palette: %2").arg(name, unknown));
    }
    return image;
}
