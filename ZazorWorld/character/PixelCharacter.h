#pragma once

#include "ZazorWorld/raster/PixelRaster.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <optional>

struct AvatarTraits;
struct PetTraits;

// The character sheet: the canvas, named colours, the pixel grids of every
// body part of people and pets and the timing of their small animations.
// People and pets are composed from it frame by frame.
//
// A grid is a list of texts, one a row; a row list carries each row's own
// layer row. Each character (grapheme cluster) is one cell, looked up in the
// palette of the layer that draws it; a character outside it is transparent.
struct PixelCharacter {
    struct Row {
        qint64 y = 0;
        QStringList line;
        bool operator==(const Row&) const = default;
        static Row fromJson(const QJsonValue& value);
    };
    struct Ground {
        qint64 x = 0, y = 0, w = 0;
        QString c;
        bool operator==(const Ground&) const = default;
        static Ground fromJson(const QJsonValue& value);
    };
    struct Point {
        qint64 x = 0, y = 0;
        bool operator==(const Point&) const = default;
        static Point fromJson(const QJsonValue& value);
    };
    struct Bean {
        qint64 top = 0;
        QStringList rows;
        QList<Point> shine;
        bool operator==(const Bean&) const = default;
        static Bean fromJson(const QJsonValue& value);
    };
    struct Head {
        qint64 top = 0;
        QStringList rows;
        bool operator==(const Head&) const = default;
        static Head fromJson(const QJsonValue& value);
    };
    struct Kid {
        qint64 shift = 0;
        qint64 outfitTo = 0;
        QList<Row> legs;
        QList<Row> hem;
        qint64 beanTrim = 0;
        bool operator==(const Kid&) const = default;
        static Kid fromJson(const QJsonValue& value);
    };
    struct Pets {
        QMap<QString, QString> colors;
        qint64 wag = 1;
        QMap<QString, QString> first;
        QMap<QString, QMap<QString, QStringList>> grids;
        bool operator==(const Pets&) const = default;
        static Pets fromJson(const QJsonValue& value);
    };
    struct Motion {
        qint64 x = 0, y = 0, period = 1, on = 0, step = 1;
        bool operator==(const Motion&) const = default;
        static Motion fromJson(const QJsonValue& value);
    };
    struct Cycle {
        qint64 period = 1, on = 0;
        bool operator==(const Cycle&) const = default;
        static Cycle fromJson(const QJsonValue& value);
    };

    qint64 w = 0;
    qint64 h = 0;
    qint64 ox = 0;
    qint64 oy = 0;
    QMap<QString, QString> colors;
    QList<Ground> ground;
    QStringList face;
    QMap<QString, QStringList> hair;
    QMap<QString, QList<Row>> outfits;
    QList<Row> legs;
    QList<Row> dressLegs;
    QList<Row> shoes;
    Bean bean;
    Head animal;
    QMap<QString, QStringList> ears;
    QMap<QString, QList<Row>> accessories;
    QMap<QString, QList<Row>> animalAccessories;
    Kid kid;
    Pets pets;
    Motion wave;
    qint64 bob = 1;
    Cycle blink;
    Motion spark;

    bool operator==(const PixelCharacter&) const = default;

    // Every one of the 23 keys is required. Throws JsonDecodingError, and
    // refuses (dataCorrupted) a sheet whose periods or steps are not
    // positive, whose sizes are negative or whose colours are not "#rrggbb".
    static PixelCharacter fromJson(const QJsonValue& value);
    static PixelCharacter fromData(const QByteArray& json);

    // The shared sheet from the embedded resources, loaded on first use;
    // none when it is missing or does not read (logged once).
    static const PixelCharacter* bundled();

    // One frame, w × h × 4 bytes of RGBA; drawn pixels are opaque. `scene`
    // adds the ground strips and the sparkle.
    QByteArray compose(const AvatarTraits& avatar, qint64 t, bool scene) const;
    QByteArray compose(const PetTraits& pet, qint64 t, bool scene) const;
    // The frame as an image, cut to the face (12 × 12 at 4, 1) or the pet
    // (16 × 16 at 2, 3) for a portrait; a null image when none can be made.
    QImage image(const AvatarTraits& avatar, qint64 t, bool scene, bool portrait) const;
    QImage image(const PetTraits& pet, qint64 t, bool scene, bool portrait) const;
    // Which step of each small animation the frame at `t` shows: for one
    // description and `scene`, moments of equal poses compose the same
    // frame, so a figure shown ten times a second is composed once a pose.
    qint64 pose(const AvatarTraits& avatar, qint64 t, bool scene) const;
    qint64 pose(const PetTraits& pet, qint64 t, bool scene) const;

    // A named colour of the sheet; black when missing.
    PixelRaster::Color named(const QString& name) const;
};
