#pragma once

#include <QtCore/QString>

// Keyboard notification names that shared views observe. Nothing posts them
// on the desktop, so their observers never fire.
namespace UIResponder {

inline const QString keyboardShownNotification = QStringLiteral("MacHardwareKeyboardShown");
inline const QString keyboardChangedNotification = QStringLiteral("MacHardwareKeyboard");
inline const QString keyboardHiddenNotification = QStringLiteral("MacHardwareKeyboardHidden");

}  // namespace UIResponder
