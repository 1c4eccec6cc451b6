#pragma once

#include "ZazorKit/scene/WorldScene.h"
#include "api/records/Decay.h"
#include "api/records/Item.h"
#include "design-system/ZazorTokens.h"

#include <QtCore/QString>

#include <optional>

// How the drawn rooms and the map of spaces show items: each scene object's
// symbol and colour set, a module word's colours, the mark of each kind of
// decay and what a screen reader says for an item shown as an object. Every
// lookup answers every input.
namespace SceneArt {

struct Art {
    QString symbol;
    const ZazorTokens::ModuleColors* colors = nullptr;
};

Art art(SceneObject object);
// Compared exactly, case included; any other word gets the wiki colours.
const ZazorTokens::ModuleColors& colors(const QString& module);
std::optional<QString> decaySymbol(Decay decay);
QString objectName(SceneObject object);
// The object's name and the title, then "done" for a done item, else the
// given stage and the appearance's urgency where they say anything; joined
// with ", ".
QString accessibilityLabel(const Item& item, const SceneAppearance& appearance, DecayStage stage);

} // namespace SceneArt
