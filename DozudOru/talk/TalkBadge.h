#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

class QPainter;

// The fallback picture of a chat or a person: a tinted circle or rounded
// square with the first letter of the name, or a symbol.
namespace TalkBadge {

// One of five fill colours, chosen by the last four characters of the
// identifier read as a hexadecimal number; the same identifier always
// gives the same colour.
QColor tint(const QString& id);
// The first letter after leading spaces and tabs, in upper case.
QString letter(const QString& name);
void paint(QPainter& painter, const QRectF& rect, const QString& id, const QString& name, bool round = true,
           const std::optional<QString>& symbol = std::nullopt);

}  // namespace TalkBadge
