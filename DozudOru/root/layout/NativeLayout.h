#pragma once

#include "design-system/ui/SheetHost.h"

#include <QtCore/QString>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

// The shared desktop look of the screens: sheet sizes, reading widths, the
// styles of text fields, menus, pickers and lists, and two minimum heights.
namespace NativeLayout {

// Full-width rows and buttons.
inline constexpr int rowMinHeight = 30;
// Compact pills and chips.
inline constexpr int compactMinHeight = 26;

inline constexpr int sheetMinWidth = SheetHost::minimumWidth;
inline constexpr int sheetMaxWidth = 900;
inline constexpr int sheetMinHeight = SheetHost::minimumHeight;
inline constexpr int sheetMaxHeight = 900;
inline constexpr int sheetIdealWidth = 620;
inline constexpr int sheetIdealHeight = 600;

// The content in a sheet frame: 480 to 900 points wide, 360 to 900 high,
// opening at the ideal size within those bounds.
QWidget* sheetFrame(QWidget* content, int idealWidth = sheetIdealWidth, int idealHeight = sheetIdealHeight);
// A sheet builder whose content gets the standard sheet frame; for
// SheetHost::present and SheetHost::bind.
SheetHost::Builder sheet(SheetHost::Builder content);

// The content at most `maxWidth` wide, centred in whatever width it gets.
QWidget* readableWidth(QWidget* content, int maxWidth);

// A text field with a rounded border, its text at the leading edge.
void textFieldStyle(QLineEdit* field);
// A menu button that looks like a plain button: no frame, no indicator, the
// menu opening on press.
void menuStyle(QToolButton* button);
// Keeps a menu button's own icon or text as its only mark: no drawn menu
// arrow beside or under it.
void hideMenuArrow(QToolButton* button);
// A picker shown as a pop-up menu.
void pickerStyle(QComboBox* picker);
// A list in the inset style: no frame, rows inset from the edges.
void listStyle(QAbstractItemView* list);

}  // namespace NativeLayout
