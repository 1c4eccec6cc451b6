#pragma once

#include "tools/worldgen/ArtSource.h"
#include "tools/worldgen/WorldCatalogue.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

// Turns the character folder (the sheet's sizes, colours and timings, and a
// grid per body part and pet build) into the character sheet. Each layer's
// grid may use only the letters its layer draws; any other letter is
// reported, so that a typo never becomes a silently missing pixel.
class CharacterBuilder {
public:
    struct Result {
        QJsonObject sheet;
        QStringList placeholders;
        QStringList handMade;
    };

    static Result build(const ArtSource& source, const WorldCatalogue& catalogue, QStringList& errors);

    // The letters each layer understands, by layer name ("face", "hair"…).
    static QString letters(const QString& layer);
};
