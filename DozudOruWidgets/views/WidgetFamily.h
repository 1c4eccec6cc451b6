#pragma once

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <optional>

// The three sizes a desktop widget comes in.
enum class WidgetFamily { small, medium, large };

namespace WidgetFamilies {

// The widget's size on the desktop, in logical pixels.
inline QSize size(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::small: return {170, 170};
    case WidgetFamily::medium: return {364, 170};
    case WidgetFamily::large: return {364, 382};
    }
    return {170, 170};
}

inline QString name(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::small: return QStringLiteral("small");
    case WidgetFamily::medium: return QStringLiteral("medium");
    case WidgetFamily::large: return QStringLiteral("large");
    }
    return QStringLiteral("small");
}

inline std::optional<WidgetFamily> fromName(const QString& name)
{
    for (WidgetFamily family : {WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large})
        if (WidgetFamilies::name(family) == name)
            return family;
    return std::nullopt;
}

// The padding the host keeps around a widget's content.
inline constexpr int padding = 16;

}  // namespace WidgetFamilies
