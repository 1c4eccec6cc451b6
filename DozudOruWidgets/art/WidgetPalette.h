#pragma once

#include <QtGui/QColor>

// The widgets' fixed colours besides the theme: the mascot widget's dark
// ground and cream text, and the tints around the island picture.
namespace WidgetPalette {

inline const QColor ink{43, 36, 32};
inline const QColor paper{246, 239, 231};
inline const QColor muted{194, 181, 169};
// The move-to-morning button; the mascot widget calls it its accent.
inline const QColor peach{242, 154, 112};
inline const QColor& accent = peach;
// The sky behind the island picture of the today widget.
inline const QColor sky{207, 230, 245};
// The night sky of the mascot widget's large header.
inline const QColor nightSky{38, 48, 74};

}  // namespace WidgetPalette
