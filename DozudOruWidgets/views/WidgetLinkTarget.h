#pragma once

#include <QtCore/QPoint>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

class QWidget;

// A click on a widget's face opens the link of the innermost part under
// the pointer that carries one (a row, the whole tile); parts without a
// link let the click through to the part around them.
namespace WidgetLinkTarget {

void set(QWidget* part, const QUrl& url);
std::optional<QUrl> at(QWidget* root, const QPoint& position);
// Opens the link in the program (through the desktop's URL handler); a
// test may put its own opener in place.
void open(const QUrl& url);
void setOpener(std::function<void(const QUrl&)> opener);

}  // namespace WidgetLinkTarget
