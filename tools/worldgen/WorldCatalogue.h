#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>

// The names the world's code asks art for; the generator draws every one of
// them, from a hand-made grid where there is one, else a placeholder.
struct WorldCatalogue {
    QStringList themes;
    QStringList houses;
    QStringList zones;
    QStringList decor;
    QStringList decorSpots;
    QStringList mascotPoses;
    QStringList hair;
    QStringList outfits;
    QStringList animals;
    QStringList accessories;
    // Pet kinds with their builds, the first build the kind's default.
    QList<QPair<QString, QStringList>> pets;

    // The catalogues of the program itself (ZazorKit's world and pet lists).
    static WorldCatalogue program();
};
