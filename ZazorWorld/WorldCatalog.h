#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Every name the pixel world asks its art for, in one place, so that the art
// and its checks cover exactly what the code draws. The island catalogues
// themselves live with the island rules (IslandResolve); they are repeated
// here by reference.
namespace WorldCatalog {

// Island parts.
const QStringList& themes();
const QStringList& houses();
const QStringList& zones();
const QStringList& decor();
// How many drawings of each island body the art provides ("body/meadow/0"...).
inline constexpr qint64 bodyVariants = 4;

// The mascot's frames: "vovuvado/idle", "vovuvado/blink", "vovuvado/step",
// "vovuvado/wave".
const QStringList& mascotFrames();

// The atlas palette's names that the engine asks for.
const QStringList& paletteNames();

// The furniture of the house interiors ("piece/sofa"...): the room editor's
// kinds first, then the interior-only pieces.
const QStringList& furniture();
// The 18 kinds the room editor also offers.
const QStringList& roomEditorFurniture();

// The houses with an interior of their own and their rooms in search order;
// every other house shows the cottage's.
const QList<QPair<QString, QStringList>>& layouts();
// Every room id of those layouts, sorted.
QStringList rooms();

// The season words that have a colour map, and those that carry snow.
const QStringList& seasonMaps();
const QStringList& snowSeasons();

// The character sheet: named colours, hair styles, outfits, animal ears,
// accessories, pet colours; pet kinds with their builds.
const QStringList& characterColors();
const QStringList& hairStyles();
const QStringList& outfits();
const QStringList& ears();
const QStringList& accessories();
const QStringList& petColors();
const QList<QPair<QString, QStringList>>& petBuilds();

// Sprite names of the shop's items, which users pay energy for.
QStringList shopSprites();

}  // namespace WorldCatalog
