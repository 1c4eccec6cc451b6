#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QRgb>

#include <optional>

// The shared colours of the world's art: one letter each, some with a name
// that the world engine asks for, some with the colour they take in winter.
// A grid cell "." or " " is transparent; every other letter must be here or
// defined by the grid itself.
class ArtPalette {
public:
    struct Colour {
        QRgb rgb = 0;
        QString name;
        std::optional<QRgb> winter;
    };

    // "<letter> #rrggbb [name] [winter=#rrggbb]" per line.
    static ArtPalette parse(const QString& file, const QString& text, QStringList& errors);

    std::optional<QRgb> colour(QChar letter) const;
    // Colour names to their texts, for the manifest.
    QMap<QString, QString> names() const;
    // Colours to their winter colours.
    QMap<QRgb, QRgb> winter() const;
    std::optional<QRgb> named(const QString& name) const;

    static bool transparent(QChar letter) { return letter == u'.' || letter == u' '; }

private:
    QHash<QChar, Colour> m_letters;
};
