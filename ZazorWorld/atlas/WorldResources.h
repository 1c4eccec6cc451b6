#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The pixel world's art files, embedded in the program as Qt resources
// under ":/world/": the atlas manifest and sheet and the character sheet.
namespace WorldResources {

inline constexpr const char* atlasJson = ":/world/atlas.json";
inline constexpr const char* atlasPng = ":/world/atlas.png";
inline constexpr const char* characterJson = ":/world/character.json";

// The file's bytes; none when it is not there or cannot be read.
std::optional<QByteArray> read(const QString& path);

}  // namespace WorldResources
