#pragma once

#include "tools/worldgen/WorldCatalogue.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One run of the world's art generator: the art folder in, the bytes of
// atlas.png, atlas.json, character.json and a coverage report out, after the
// lint that every output passes (alpha 0 or 255 only, colour texts
// "#rrggbb" only).
struct WorldGen {
    QByteArray atlasPng;
    QByteArray atlasJson;
    QByteArray characterJson;
    QString report;
    QStringList errors;

    static WorldGen run(const QString& artFolder, const WorldCatalogue& catalogue);

    // Lint of finished outputs, also used by the tests on tampered files.
    static QStringList lintSheet(const QImage& sheet);
    static QStringList lintColours(const QJsonValue& value, const QString& where = {});

    // Writes the three files and the report into a folder; false with errors on failure.
    bool write(const QString& folder, QStringList& failures) const;
};
