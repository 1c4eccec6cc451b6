#pragma once

#include "ZazorKit/world/Interiors.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <exception>
#include <optional>

// The pixel world's sprite sheet with its manifest: every named picture, the
// island geometry, the houses' windows, chimneys and roof lines, the bodies'
// crystals, the mascot's lantern, the palette, the season colour maps and the
// house interiors. Loaded once from the program's embedded resources and
// immutable afterwards, so any thread may read it.
struct WorldAtlas {
    struct Sprite {
        // The rectangle on the sheet and where its top-left pixel goes in the
        // picture it belongs to (island-local for island parts).
        qint64 x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0;
        bool operator==(const Sprite&) const = default;
        static Sprite fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct Slots {
        qint64 left = 0, right = 0;
        bool operator==(const Slots&) const = default;
        static Slots fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct DecorSpot {
        QString id;
        qint64 x = 0;
        std::optional<QStringList> only;
        bool operator==(const DecorSpot&) const = default;
        static DecorSpot fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct Island {
        // Picture size, the row of the top surface and the columns bounding it.
        qint64 w = 0, h = 0, ty = 0, left = 0, right = 0;
        Slots slots;
        qint64 zoneWidth = 0;
        qint64 bodyVariants = 1;
        std::optional<QList<DecorSpot>> decorSpots;
        bool operator==(const Island&) const = default;
        static Island fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct Window {
        QString id;
        qint64 x = 0, y = 0, w = 0, h = 0;
        std::optional<bool> glass;
        bool operator==(const Window&) const = default;
        static Window fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct Point {
        qint64 x = 0, y = 0;
        bool operator==(const Point&) const = default;
        static Point fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct House {
        QList<Window> windows;
        std::optional<Point> chimney;
        std::optional<QList<QList<qint64>>> roofLine;
        bool operator==(const House&) const = default;
        static House fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct Body {
        QList<Point> crystals;
        bool operator==(const Body&) const = default;
        static Body fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    struct Lantern {
        qint64 dx = 0, dy = 0, w = 0, h = 0;
        QString off, on, handle;
        bool operator==(const Lantern&) const = default;
        static Lantern fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // Why an atlas did not load. `invalid` is a manifest that reads but
    // breaks the rules the drawing relies on (a rectangle off the sheet, no
    // body variants, a colour that is not "#rrggbb"...).
    class LoadError : public std::exception {
    public:
        enum class Kind { missing, unreadable, invalid };
        LoadError(Kind kind, QString detail = {});
        Kind kind() const { return kind_; }
        const QString& detail() const { return detail_; }
        const char* what() const noexcept override { return what_.constData(); }

    private:
        Kind kind_;
        QString detail_;
        QByteArray what_;
    };

    qint64 version = 0;
    Island island;
    QMap<QString, Sprite> sprites;
    QMap<QString, Body> bodies;
    QMap<QString, House> houses;
    QMap<QString, QString> palette;
    Lantern lantern;
    Interiors interiors;
    QMap<QString, QMap<QString, QString>> seasonMaps;
    QStringList snowSeasons;
    // The sheet: RGBA, premultiplied, rows from the top.
    QByteArray pixels;
    qint64 width = 0;
    qint64 height = 0;

    // Reads the manifest and the sheet and checks them against each other.
    // Throws LoadError, or JsonDecodingError for a manifest that does not
    // read. An empty path counts as absent.
    static WorldAtlas load(const QString& json, const QString& png);
    // The same from bytes already in memory.
    static WorldAtlas fromData(const QByteArray& json, const QByteArray& png);
    // Builds an atlas from a decoded manifest and sheet pixels, applying the
    // same checks; for tests and tools that draw their sheet in memory.
    static WorldAtlas assemble(const QByteArray& json, QByteArray pixels, qint64 width, qint64 height);

    // The shared atlas from the embedded resources, loaded on first use;
    // none when they are missing or do not load (logged once).
    static const WorldAtlas* bundled();

    // One sprite cut out of the sheet, or a null image.
    QImage image(const QString& name) const;
    // An RGBA buffer (premultiplied) as an image, or a null image.
    static QImage qImage(const QByteArray& pixels, qint64 width, qint64 height);

    bool operator==(const WorldAtlas&) const = delete;
};
