#pragma once

#include <QtCore/QString>

#include <optional>

struct WorldAtlas;

// The rules an atlas must keep so that drawing from it never reads outside
// its sheet or divides by zero; an atlas that breaks one is refused at load.
namespace AtlasChecks {

// "#" and six hexadecimal digits, the only colour texts the art may carry.
bool isColorText(const QString& text);

// The first broken rule, in words, or none.
std::optional<QString> fault(const WorldAtlas& atlas);

}  // namespace AtlasChecks
