/*
 * Reads the palette's lines into a table keyed by letter, and answers lookups by letter or by
 * name. It also derives two maps from that table: names to colour texts, and colours to winter
 * colours. A bad line is reported with its file and line number and reading goes on, so one run
 * shows all the faulty lines.
 */
#include "tools/worldgen/ArtPalette.h"

#include "tools/worldgen/ArtColour.h"

#include <QtCore/QStringList>

ArtPalette ArtPalette::parse(const QString& file, const QString& text, QStringList& errors)
{
    ArtPalette palette;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).simplified();
        // Because such a line is a comment, "#" itself can't be a palette letter.
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QString where = QStringLiteral("%1:%2").arg(file).arg(i + 1);
        const QStringList words = line.split(u' ');
        if (words.size() < 2 || words.at(0).size() != 1 || transparent(words.at(0).front())) {
            errors.append(where + QStringLiteral(": expected a letter and a colour"));
            continue;
        }
        const QChar letter = words.at(0).front();
        const auto rgb = ArtColour::parse(words.at(1));
        if (!rgb) {
            errors.append(where + QStringLiteral(": colour \"%1\" is not #rrggbb").arg(words.at(1)));
            continue;
        }
        // The first definition stays; the later one is reported and dropped.
        if (palette.m_letters.contains(letter)) {
            errors.append(where + QStringLiteral(": letter %1 defined twice").arg(letter));
            continue;
        }
        Colour colour{*rgb, {}, std::nullopt};
        // The optional words may come in either order. Of several plain words the last becomes the
        // name.
        for (qsizetype w = 2; w < words.size(); ++w) {
            const QString& word = words.at(w);
            if (word.startsWith(QLatin1String("winter="))) {
                colour.winter = ArtColour::parse(word.mid(7));
                // A bad winter colour is an error, but the letter is still kept without one, so
                // its cells don't also get reported as unknown.
                if (!colour.winter) {
                    errors.append(where + QStringLiteral(": winter colour \"%1\" is not #rrggbb").arg(word.mid(7)));
                }
            } else {
                colour.name = word;
            }
        }
        palette.m_letters.insert(letter, colour);
    }
    return palette;
}

std::optional<QRgb> ArtPalette::colour(QChar letter) const
{
    const auto it = m_letters.constFind(letter);
    return it == m_letters.cend() ? std::nullopt : std::optional<QRgb>(it->rgb);
}

QMap<QString, QString> ArtPalette::names() const
{
    // The sorted map gives the names a stable order, which the hash it is filled from doesn't
    // have.
    QMap<QString, QString> names;
    for (const Colour& colour : m_letters) {
        if (!colour.name.isEmpty()) {
            names.insert(colour.name, ArtColour::text(colour.rgb));
        }
    }
    return names;
}

QMap<QRgb, QRgb> ArtPalette::winter() const
{
    QMap<QRgb, QRgb> map;
    for (const Colour& colour : m_letters) {
        if (colour.winter) {
            // Parsed colours carry alpha 255, so 0xff102030 is stored as 0x102030. A lookup has to
            // drop the alpha in the same way.
            map.insert(colour.rgb & 0xffffffu, *colour.winter & 0xffffffu);
        }
    }
    return map;
}

std::optional<QRgb> ArtPalette::named(const QString& name) const
{
    // A scan, because the table is keyed by letter; the comparison is case-sensitive.
    for (const Colour& colour : m_letters) {
        if (colour.name == name) {
            return colour.rgb;
        }
    }
    return std::nullopt;
}
