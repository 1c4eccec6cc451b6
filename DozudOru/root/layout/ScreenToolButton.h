#pragma once

class QString;
class QToolButton;
class QWidget;

// The flat symbol buttons of a screen's title row and toolbar: the symbol
// in the text colour at the size of a third-level title.
namespace ScreenToolButton {

QToolButton* make(const QString& objectName, const QString& symbol, QWidget* parent);

}  // namespace ScreenToolButton
